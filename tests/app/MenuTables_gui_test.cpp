// The editor's menus, keys and toolbars against the texts, ids and shortcuts
// the program documents: every item is where it belongs with its text, and
// every shortcut a menu shows is one wx understands and the key table binds.
#include <gtest/gtest.h>

#include <wx/menu.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/widgets/MenuBuilder.h"
#include "res/CommandIds.h"
#include "res/Menus.h"
#include "Utf8Text.h"

namespace {

// Commands are named by their documented numbers; wx gets them moved below
// 0x7FFF (CommandId).
struct ExpectedItem {
    int id;
    const char* label;  // as the menu shows it, mnemonic and shortcut included
};

void ExpectItems(int resourceId, std::initializer_list<ExpectedItem> items)
{
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar(resourceId));
    for (const ExpectedItem& expected : items) {
        SCOPED_TRACE(testing::Message() << "menu " << resourceId << ", command " << expected.id);
        wxMenuItem* item = bar->FindItem(CommandId(expected.id));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabel(), U(expected.label));
    }
}

std::vector<wxString> Titles(int resourceId)
{
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar(resourceId));
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabel(i));
    return titles;
}

TEST(MenuTables, TheMainWindowsOwnMenu)
{
    EXPECT_EQ(Titles(pelmar::res::kMainMenu),
              (std::vector<wxString>{U("&Файл"), U("&Библиотека"), U("&Справка")}));
    ExpectItems(pelmar::res::kMainMenu, {
        {57600, "Созд&ать\tCtrl+N"},
        {57601, "&Открыть...\tCtrl+O"},
        {57665, "&Выход"},
        {171, "&Библиотеки..."},
        {33007, "Описание программы..."},
        {32815, "Посетить сайт программы"},
        {57664, "О программе..."},
    });
}

TEST(MenuTables, TheTextViewersMenu)
{
    EXPECT_EQ(Titles(pelmar::res::kTextMenu),
              (std::vector<wxString>{U("&Файл"), U("&Библиотека"), U("&Окно"), U("&Справка")}));
    ExpectItems(pelmar::res::kTextMenu, {
        {57600, "Созд&ать\tCtrl+N"},
        {57601, "&Открыть...\tCtrl+O"},
        {57602, "&Закрыть"},
        {57607, "Печать\tCtrl+P"},
        {57609, "Предварительный просмотр"},
        {57606, "Установки принтера..."},
        {57665, "Выход"},
        {32856, "Экспорт всех элементов"},
        {32857, "Импорт элемента"},
        {171, "&Библиотеки элементов..."},
        {32817, "&Справка..."},
        {32815, "Посетить сайт программы"},
        {57664, "&О программе..."},
    });
}

TEST(MenuTables, TheLibraryWindowsMenu)
{
    EXPECT_EQ(Titles(pelmar::res::kLibraryMenu), (std::vector<wxString>{U("&Файл"), U("&Элемент"), U("&Библиотека"),
                                                                        U("&Окно"), U("&Справка")}));
    ExpectItems(pelmar::res::kLibraryMenu, {
        {57600, "Созд&ать\tCtrl+N"},
        {57601, "&Открыть...\tCtrl+O"},
        {57602, "&Закрыть"},
        {57607, "Печать...\tCtrl+P"},
        {57608, "Печать без диалога"},
        {57609, "Предварительный просмотр"},
        {57606, "Установки принтера..."},
        {32856, "Экспорт всех элементов"},
        {32857, "Импорт элемента"},
        {57665, "Выход"},
        {32797, "Создать"},
        {32796, "Изменить элемент"},
        {32791, "Удалить элемент"},
        {32855, "Свойства элемента"},
        {32854, "Дублировать элемент"},
        {32858, "Экспорт элемента в xml"},
        {171, "&Библиотеки..."},
        {32817, "&Справка..."},
        {57664, "&О программе..."},
    });
}

// The "Окно" menu of every document window holds the list of open windows
// only: there is nothing to cascade or tile among tabs.
TEST(MenuTables, TheWindowMenuHoldsTheListOfWindowsOnly)
{
    for (int resource : {pelmar::res::kDesignMenu, pelmar::res::kLibraryMenu, pelmar::res::kTextMenu}) {
        SCOPED_TRACE(resource);
        std::unique_ptr<wxMenuBar> bar(BuildMenuBar(resource));
        const int at = bar->FindMenu(U("&Окно"));
        ASSERT_NE(at, wxNOT_FOUND);
        const wxMenu* menu = bar->GetMenu(at);
        ASSERT_EQ(menu->GetMenuItemCount(), 1u) << "the list's place, filled when the window opens";
        EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), ID_WINDOW_FIRST);
    }
    std::unique_ptr<wxMenuBar> main(BuildMenuBar(pelmar::res::kMainMenu));
    EXPECT_EQ(main->FindMenu(U("&Окно")), wxNOT_FOUND) << "no window, no list";
}

// A library row's menu in its order; "Копировать в..." is an empty popup the
// window fills with the open libraries.
TEST(MenuTables, TheLibraryRowMenu)
{
    std::unique_ptr<wxMenu> menu = BuildContextMenu(pelmar::res::kLibraryContextMenu);
    ASSERT_NE(menu, nullptr);
    const struct {
        int id;  // documented; 0 for the popup
        const char* label;
    } expected[] = {
        {32797, "Создать элемент"},     {32796, "Изменить элемент"},       {32791, "Удалить элемент"},
        {32855, "Свойства элемента"},   {32854, "Дублировать элемент"},    {0, "Копировать в..."},
        {32858, "Экспорт элемента в xml"}, {32856, "Экспорт всех элементов"}, {32857, "Импорт элемента"},
    };
    ASSERT_EQ(menu->GetMenuItemCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "item " << i);
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetItemLabel(), U(expected[i].label));
        if (expected[i].id == 0) {
            EXPECT_EQ(item->GetId(), ID_LIBRARY_COPY_TO_MENU);
            ASSERT_NE(item->GetSubMenu(), nullptr);
            EXPECT_EQ(item->GetSubMenu()->GetMenuItemCount(), 0u);
        } else {
            EXPECT_EQ(item->GetId(), CommandId(expected[i].id));
        }
    }
}

// Every command of the design window with the text its part gives it.
TEST(MenuTables, TheDesignWindowsMenu)
{
    ExpectItems(pelmar::res::kDesignMenu, {
        // application and framework
        {57600, "Созд&ать\tCtrl+N"}, {57601, "&Открыть...\tCtrl+O"}, {57603, "&Сохранить\tCtrl+S"},
        {57606, "Установки принтера"}, {57607, "Печать...\tCtrl+P"}, {57664, "&О программе..."},
        {171, "&Библиотеки элементов..."}, {32817, "&Справка..."}, {33007, "Описание программы..."},
        {32942, "Руководство пользователя..."}, {32815, "Посетить сайт программы"},
        {32866, "Электронная почта..."},
        // bars
        {32810, "Файл"}, {32811, "Главная"}, {32812, "Блоки"}, {32813, "Рисование"}, {32814, "Шины"},
        {1284, "Элементы\tF6"}, {116, "Координаты курсора"},
        // drawing tools
        {32783, "Редактирование\tEsc"}, {32772, "Соединение проводами\tF2"}, {32777, "Рисовать шину\tF10"},
        {32771, "Метка провода\tF1"}, {32773, "Узел\tF3"}, {32774, "Корпус (земля)\tF4"},
        {32785, "Нет соединения проводов\tF5"}, {32775, "Наименование шины\tF7"}, {32776, "Отвод шины\tF8"},
        {32784, "Отвод шины\tF9"}, {32778, "Вставить текст"}, {32780, "Эллипс"}, {32781, "Прямоугольник"},
        {32787, "Дуга"}, {32821, "Полигон"}, {32818, "Горизонтальная визирная линия"},
        {32819, "Вертикальная визирная линия"}, {32788, "Увеличение-уменьшение масштаба"},
        {163, "Перетаскивание блока"}, {162, "Перемещение блока"}, {166, "Дублировать блок"},
        {168, "Вращать блок"}, {32786, "Выбрать элемент"}, {32869, "Вставить элемент, замещающий подсхему"},
        {32798, "Метка вывода элемента библиотеки"},
        // sheet settings and dialogs
        {32936, "Показать сетку"}, {32809, "Привязать к сетке\tCtrl+Shift+N"}, {194, "Имя с увеличением"},
        {195, "Имя с уменьшением"}, {196, "Узлы с увеличением"}, {197, "Узлы с уменьшением"},
        {32824, "Установки редактирования..."}, {32853, "Цвета..."}, {32899, "Переворот элемента по вертикали"},
        // editing
        {169, "Отменить ввод\tCtrl+Z"}, {160, "Повторить ввод\tCtrl+Y"}, {532, "Вырезать\tCtrl+X"},
        {530, "Копировать\tCtrl+C"}, {531, "Вставить\tCtrl+V"}, {32843, "Дублировать\tCtrl+U"},
        {32782, "Удалить\tDEL"}, {553, "Вращение по часовой стрелке\tCtrl+R"},
        {552, "Вращение против часовой стрелки\tCtrl+L"}, {554, "Переворот по горизонтали\tCtrl+F"},
        {32839, "На передний план"}, {32840, "На задний план"}, {32846, "Копировать для...\tCtrl+E"},
        {510, "Найти..."}, {107, "&Импорт...\tCtrl+I"}, {106, "Параметры страницы..."},
        {109, "Параметры чертежа...\tCtrl+D"}, {32865, "Вставить рисунок"},
        // sheets
        {32859, "Вставить лист"}, {32860, "Удалить лист"}, {32861, "Переименовать лист"},
        {32867, "Добавить элемент-подсхему"},
        // zoom, pictures, outputs and analyses
        {32789, "Увеличить масштаб\tPgUp"}, {32790, "Уменьшить масштаб\tPgDn"}, {32934, "Масштаб 100%"},
        {32850, "&Экспорт в виде рисунка..."}, {184, "Проверить схему"},
        {181, "Переобозначить элементы схемы..."}, {32931, "Пронумеровать элементы схемы"},
        {180, "Создать перечень элементов"}, {183, "&Создать файл для PCB программ"},
        {32845, "Со&здать файл описания схемы"}, {32905, "&Переходной процесс (Tran)"},
        {32917, "&Частотные характеристики (AC)"}, {32921, "&Режим по постоянному току (OP)"},
        {32922, "&Многовариантный расчет на постоянном токе (DC)"}, {32927, "Фурье анализ - &КГИ"},
        {32925, "Фурье анализ - &ДПФ"}, {32926, "Фурье анализ - &БПФ"},
        {32941, "&Расчет аналитического сигнала"}, {32913, "&Параметры анализа..."},
    });
}

// The status bar's text of an item is the first line of its prompt.
TEST(MenuTables, StatusTextsOfTheDesignWindowsItems)
{
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {32850, "Сохранить схему как рисунок"},
        {32845, "Создание файла описания схемы в SPICE формате"},
        {32905, "Расчет переходного процесса"},
        {32772, "Соединение проводами"},
        {32809, "Привязать элементы схемы к сетке"},
    };
    std::unique_ptr<wxMenuBar> bar(BuildMenuBar(pelmar::res::kDesignMenu));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.id);
        EXPECT_EQ(CommandStatusText(CommandId(c.id)), U(c.text));
        wxMenuItem* item = bar->FindItem(CommandId(c.id));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetHelp(), U(c.text));
    }
}

// The key table as documented: key, modifiers, command.
TEST(MenuTables, AcceleratorTable)
{
    struct Key {
        int flags;
        int key;
        int command;
    };
    const Key expected[] = {
        {wxACCEL_CTRL, WXK_INSERT, 530}, {wxACCEL_CTRL, 'E', 32846}, {wxACCEL_CTRL, 'X', 532},
        {wxACCEL_SHIFT, WXK_INSERT, 531}, {wxACCEL_ALT, WXK_BACK, 169}, {wxACCEL_CTRL, 'N', 57600},
        {wxACCEL_CTRL, 'O', 57601}, {wxACCEL_CTRL, 'P', 57607}, {wxACCEL_CTRL, 'S', 57603},
        {0, WXK_F6, 1284}, {0, WXK_PAGEUP, 32789}, {0, WXK_PAGEDOWN, 32790}, {0, WXK_F9, 32784},
        {0, WXK_F8, 32776}, {wxACCEL_CTRL, 'A', 33008}, {wxACCEL_CTRL, 'C', 530},
        {wxACCEL_SHIFT, WXK_DELETE, 532}, {0, WXK_DELETE, 32782}, {wxACCEL_CTRL, 'U', 32843},
        {0, WXK_ESCAPE, 32783}, {wxACCEL_CTRL, 'F', 554}, {wxACCEL_CTRL, 'V', 531}, {wxACCEL_CTRL, 'Y', 160},
        {wxACCEL_CTRL, 'L', 552}, {wxACCEL_CTRL, 'R', 553}, {wxACCEL_CTRL, 'Z', 169},
        {wxACCEL_CTRL, 'D', 109}, {wxACCEL_CTRL, 'I', 107}, {wxACCEL_CTRL | wxACCEL_SHIFT, 'N', 32809},
        {0, WXK_F10, 32777}, {0, WXK_F7, 32775}, {0, WXK_F5, 32785}, {0, WXK_F3, 32773},
        {0, WXK_F1, 32771}, {0, WXK_F4, 32774}, {0, WXK_F2, 32772},
    };
    const auto table = pelmar::res::Accelerators();
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(WxAccelFlags(table[i].modifiers), expected[i].flags);
        EXPECT_EQ(WxKeyFromVirtualKey(table[i].virtualKey), expected[i].key);
        EXPECT_EQ(DocumentedCommandId(table[i].command), expected[i].command);
    }
    EXPECT_TRUE(BuildAcceleratorTable().IsOk());
}

// A shortcut a menu shows must be one wx reads, and one the key table binds
// to the same command (otherwise the menu would promise a key that does
// something else or nothing).
TEST(MenuTables, ShownShortcutsAreTheKeyTablesKeys)
{
    std::map<std::pair<int, int>, int> keys;  // (flags, key) -> command
    for (const auto& accel : pelmar::res::Accelerators()) {
        keys[{WxAccelFlags(accel.modifiers), WxKeyFromVirtualKey(accel.virtualKey)}] = accel.command;
    }
    for (int resource : pelmar::res::MenuIds()) {
        for (const auto& entry : pelmar::res::Menu(resource)) {
            if (!entry.text || !wxString::FromUTF8(entry.text).Contains("\t"))
                continue;
            SCOPED_TRACE(wxString::FromUTF8(entry.text).utf8_string());
            std::unique_ptr<wxAcceleratorEntry> accel(
                wxAcceleratorEntry::Create(wxString::FromUTF8(entry.text)));
            ASSERT_NE(accel, nullptr);
            const auto found = keys.find({accel->GetFlags(), accel->GetKeyCode()});
            ASSERT_NE(found, keys.end());
            EXPECT_EQ(found->second, entry.id);
        }
    }
}

// Toolbars hold the documented buttons, and every button has its own drawing.
TEST(MenuTables, ToolbarsAndTheirDrawings)
{
    const std::map<int, std::vector<int>> expected = {
        {128, {57600, 57601, 57603, 0, 532, 530, 531, 0, 57607}},
        {131, {32783, 32772, 32773, 32771, 32774, 32782, 0, 1284, 32788, 552, 553, 554, 32899, 0, 32778, 32785,
               32798, 32931, 0, 32905, 32917, 32921, 32922, 0, 32927, 32925, 32926, 0, 32941}},
        {133, {32778, 32821, 32780, 32781, 32787}},
        {134, {32775, 32784, 32776, 32777}},
        {135, {163, 162, 166, 168}},
    };
    std::map<int, std::vector<int>> actual;
    std::set<int> firstStart;
    for (const auto& bar : pelmar::res::Toolbars()) {
        for (int button : bar.buttons)
            actual[bar.id].push_back(DocumentedCommandId(button));
        if (bar.visibleAtFirstStart)
            firstStart.insert(bar.id);
        for (int button : bar.buttons) {
            if (button == 0)
                continue;
            SCOPED_TRACE(testing::Message() << "button " << button);
            const wxBitmap bitmap = ToolbarBitmap(button).GetBitmap(wxSize(16, 16));
            ASSERT_TRUE(bitmap.IsOk());
            EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16));
            // Something is drawn: not every pixel transparent.
            wxImage image = bitmap.ConvertToImage();
            ASSERT_TRUE(image.HasAlpha());
            int inked = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    inked += image.GetAlpha(x, y) > 0;
            EXPECT_GT(inked, 8);
        }
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(firstStart, (std::set<int>{128, 131}));
}

// ---- the README's menu paths ---------------------------------------------------------------

bool IsLetter(wchar_t c) { return (c >= L'0' && c <= L'9') || std::iswalpha(c) || (c >= 0x400 && c <= 0x4FF); }
bool IsCapitalCyrillic(wchar_t c) { return (c >= 0x410 && c <= 0x42F) || c == 0x401; }

// A menu text as a sentence names it: without its mnemonic and shortcut.
std::wstring Spoken(const char* text)
{
    std::wstring spoken = U(text).BeforeFirst('\t').ToStdWstring();
    spoken.erase(std::remove(spoken.begin(), spoken.end(), L'&'), spoken.end());
    return spoken;
}

// The texts by which a sentence may name an item: as the menu shows it, and
// without a trailing "..." or a trailing bracket such as "(Tran)".
std::vector<std::wstring> Names(const std::wstring& item)
{
    std::vector<std::wstring> names{item};
    if (item.size() > 3 && item.compare(item.size() - 3, 3, L"...") == 0)
        names.push_back(item.substr(0, item.size() - 3));
    if (const std::size_t open = item.rfind(L" ("); open != std::wstring::npos && item.back() == L')')
        names.push_back(item.substr(0, open));
    return names;
}

// Each menu of the menu bars by its title: the texts of the items and
// submenus in it, at any depth.
std::map<std::wstring, std::vector<std::wstring>> MenusByTitle()
{
    std::map<std::wstring, std::vector<std::wstring>> menus;
    for (int id : pelmar::res::MenuIds()) {
        std::wstring top;
        int depth = 0;
        for (const pelmar::res::MenuEntry& entry : pelmar::res::Menu(id)) {
            using L = pelmar::res::MenuLine;
            if (entry.line == L::EndPopup) {
                --depth;
                continue;
            }
            if (entry.line == L::Popup && depth++ == 0) {
                top = Spoken(entry.text);
                menus[top];
                continue;
            }
            if (entry.text && depth > 0)
                for (const std::wstring& name : Names(Spoken(entry.text)))
                    menus[top].push_back(name);
        }
    }
    return menus;
}

// The length of the longest item name the text starts with, ending where a
// word ends; 0 when it starts with none.
std::size_t ItemAt(const std::wstring& text, std::size_t at, const std::vector<std::wstring>& items)
{
    std::size_t best = 0;
    for (const std::wstring& item : items) {
        if (item.size() <= best || text.compare(at, item.size(), item) != 0)
            continue;
        const std::size_t end = at + item.size();
        if (end < text.size() && IsLetter(text[end]) && IsLetter(item.back()))
            continue;
        best = item.size();
    }
    return best;
}

// "Меню > Пункт": the item, and each item the sentence lists after it (", ",
// " and ", " / ", past a bracket such as "(Ctrl+P)"), is in that menu of
// some menu bar; and no path starts with a menu named in English.
TEST(MenuTables, EveryMenuPathTheReadmeNamesIsWhereTheProgramHasIt)
{
    std::ifstream file(PELMAR_SOURCE_DIR "/README.md", std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // One line of text: a path may be broken over two lines.
    // Kept whole: ToStdWstring may hand out the wide text inside the wxString.
    const wxString readme = wxString::FromUTF8(bytes);
    std::wstring text;
    for (wchar_t c : readme.ToStdWstring()) {
        const bool space = c == L' ' || c == L'\n' || c == L'\r' || c == L'\t';
        if (!space)
            text += c;
        else if (!text.empty() && text.back() != L' ')
            text += L' ';
    }
    const auto menus = MenusByTitle();
    const std::vector<std::wstring> english = {L"File", L"Edit", L"View", L"Draw", L"Options", L"Analysis",
                                               L"Export", L"Library", L"Window", L"Help", L"Tools"};
    const std::wstring arrow = L" > ";
    int paths = 0, items = 0;
    for (std::size_t at = text.find(arrow); at != std::wstring::npos; at = text.find(arrow, at + 1)) {
        std::size_t start = at;
        while (start > 0 && IsLetter(text[start - 1]))
            --start;
        const std::wstring title = text.substr(start, at - start);
        const std::wstring context = text.substr(start, 70);
        if (std::find(english.begin(), english.end(), title) != english.end()) {
            ADD_FAILURE() << "a menu named in English: " << wxString(context).utf8_string();
            continue;
        }
        const auto menu = menus.find(title);
        if (menu == menus.end())
            continue;  // not a menu path (a shell redirection, say)
        ++paths;
        std::size_t pos = at + arrow.size();
        for (bool first = true;; first = false) {
            const std::size_t length = ItemAt(text, pos, menu->second);
            if (length == 0) {
                if (first) {
                    ADD_FAILURE() << "no such item in " << wxString(title).utf8_string() << ": "
                                  << wxString(context).utf8_string();
                }
                break;
            }
            ++items;
            pos += length;
            // A bracket after the item, such as its key.
            if (text.compare(pos, 2, L" (") == 0 && text.find(L')', pos) != std::wstring::npos)
                pos = text.find(L')', pos) + 1;
            std::size_t next = std::wstring::npos;
            for (const wchar_t* separator : {L", ", L" and ", L" / "})
                if (text.compare(pos, std::wcslen(separator), separator) == 0)
                    next = pos + std::wcslen(separator);
            // The list goes on only with another item: a capital word that
            // does not open a path of its own.
            if (next >= text.size() || !IsCapitalCyrillic(text[next]))
                break;
            std::size_t word = next;
            while (word < text.size() && IsLetter(text[word]))
                ++word;
            if (text.compare(word, arrow.size(), arrow) == 0)
                break;
            if (ItemAt(text, next, menu->second) == 0) {
                ADD_FAILURE() << "no such item in " << wxString(title).utf8_string() << ": "
                              << wxString(text.substr(next, 50)).utf8_string() << " (in "
                              << wxString(context).utf8_string() << ")";
                break;
            }
            pos = next;
        }
    }
    EXPECT_GT(paths, 20) << "the README's paths were found";
    EXPECT_GT(items, paths) << "and the items listed after them";
}

}  // namespace
