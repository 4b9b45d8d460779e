// The menus, accelerators and toolbars of the editor.
#include "res/Menus.h"

#include <algorithm>
#include <array>
#include <utility>

#include "res/CommandIds.h"

namespace pelmar::res {

namespace {

using L = MenuLine;

// Opens a submenu whose entries run to the matching End. Only the "Копировать в..." popup of
// kMenu140 passes an id, ID_LIBRARY_COPY_TO_MENU; every other popup carries 0.
constexpr MenuEntry Popup(const char* text, int id = 0) { return {L::Popup, id, text}; }
// Closes the latest open Popup. A shared piece may leave one open for another to close:
// kFileNewOpen opens "&Файл" and the rest of each menu's file part closes it, so Popups and Ends
// balance only over the joined menu, not in each piece.
constexpr MenuEntry End() { return {L::EndPopup, 0, nullptr}; }
// A command line; text after the tab is the shortcut shown, which must agree with kAccelerators by
// hand, as Ctrl+U for ID_DUPLICATE does.
constexpr MenuEntry Item(int id, const char* text) { return {L::Item, id, text}; }
// Like Item but of kind Check, used for commands that are on or off or one choice among several:
// the bars, the grid, the drawing tools, the name and node orders.
constexpr MenuEntry Check(int id, const char* text) { return {L::Check, id, text}; }
// Separators, like the two markers below, carry neither id nor text.
constexpr MenuEntry Sep() { return {L::Separator, 0, nullptr}; }
// Used once in each of the four menu-bar menus, always between two separators in the file popup.
constexpr MenuEntry Recent() { return {L::RecentFiles, 0, nullptr}; }
// Only kWindowMenu uses it, so the list of open windows sits in the "&Окно" popup of the design,
// library and text menus; the main menu has no such popup.
constexpr MenuEntry Windows() { return {L::WindowList, 0, nullptr}; }

// A menu made of pieces that several menus share, in order.
template <std::size_t... N>
constexpr auto Join(const MenuEntry (&... pieces)[N])
{
    // The size is the sum of the pieces' lengths, fixed at compile time; a braced list passed to
    // Join binds to an array parameter and brings its own N. For kMenu141: 4 leading entries, 4 of
    // kDeleteAndTurns and the End make 9.
    std::array<MenuEntry, (N + ...)> out{};
    // Each std::copy returns the slot after what it wrote, so the comma fold lays the pieces back
    // to back in argument order and fills every slot.
    auto at = out.begin();
    ((at = std::copy(pieces, pieces + N, at)), ...);
    return out;
}

// ---- pieces several menus share ----------------------------------------------------

constexpr MenuEntry kFileNewOpen[] = {
    Popup("&Файл"),
    Item(ID_FILE_NEW, "Созд&ать\tCtrl+N"),
    Item(ID_FILE_OPEN, "&Открыть...\tCtrl+O"),
};

// The end of a library or text window's file menu.
constexpr MenuEntry kLibraryFileEnd[] = {
    Sep(),
    Item(ID_LIBRARY_EXPORT_ALL, "Экспорт всех элементов"),
    Item(ID_LIBRARY_IMPORT, "Импорт элемента"),
    Sep(),
    Recent(),
    Sep(),
    Item(ID_APP_EXIT, "Выход"),
    End(),
};

// The open windows, one item each; the windows are tabs, so there is no
// cascading, tiling or arranging of icons.
constexpr MenuEntry kWindowMenu[] = {
    Popup("&Окно"),
    Windows(),
    End(),
};

// The help popup of the library and text windows (kMenu130, kMenu145); the design menu writes out
// its longer help popup in place, and the main menu its own.
constexpr MenuEntry kShortHelpMenu[] = {
    Popup("&Справка"),
    Item(ID_HELP_CONTENTS, "&Справка..."),
    Item(ID_HELP_WEB_SITE, "Посетить сайт программы"),
    Item(ID_APP_ABOUT, "&О программе..."),
    End(),
};

// Balanced on its own, so it nests as a submenu wherever it is joined: inside "&Правка" of
// kMenu129 and inside the select tool's context menu kMenu136.
constexpr MenuEntry kOrderMenu[] = {
    Popup("Порядок"),
    Item(ID_BRING_TO_FRONT, "На передний план"),
    Item(ID_SEND_TO_BACK, "На задний план"),
    End(),
};

// No popup of its own: its lines join the surrounding popup, the edit popup of kMenu129 or the
// context menu kMenu136, where kDeleteAndTurns follows them.
constexpr MenuEntry kClipboard[] = {
    Item(ID_CUT, "Вырезать\tCtrl+X"),
    Item(ID_COPY, "Копировать\tCtrl+C"),
    Item(ID_PASTE, "Вставить\tCtrl+V"),
    Item(ID_DUPLICATE, "Дублировать\tCtrl+U"),
};

// What the selection's and a selected object's context menus end with.
constexpr MenuEntry kDeleteAndTurns[] = {
    Item(ID_DELETE, "Удалить\tDEL"),
    Item(ID_ROTATE_RIGHT, "Вращение по часовой стрелке\tCtrl+R"),
    Item(ID_ROTATE_LEFT, "Вращение против часовой стрелки\tCtrl+L"),
    Item(ID_FLIP, "Переворот по горизонтали\tCtrl+F"),
};

// The shapes a segment takes, offered both while a shape is drawn point by point (kMenu135) and on
// a finished polygon (kMenu137).
constexpr MenuEntry kSegmentShapes[] = {
    Item(ID_CONTEXT_LINE, "Линия"),
    Item(ID_CONTEXT_ARC_CONCAVE, "Дуга вогнутая"),
    Item(ID_CONTEXT_ARC_CONVEX, "Дуга выпуклая"),
};

// Shared by the library window's "&Элемент" popup and its row context menu; both put
// ID_LIBRARY_NEW_ELEMENT just before these lines, each with its own text.
constexpr MenuEntry kElementCommands[] = {
    Item(ID_LIBRARY_EDIT_ELEMENT, "Изменить элемент"),
    Item(ID_LIBRARY_DELETE_ELEMENT, "Удалить элемент"),
    Item(ID_LIBRARY_ELEMENT_PROPERTIES, "Свойства элемента"),
    Item(ID_LIBRARY_DUPLICATE_ELEMENT, "Дублировать элемент"),
};

// ---- the menus ------------------------------------------------------------------------

// The main window's own menu, shown while no document window is open.
constexpr auto kMenu128 = Join(kFileNewOpen, {
    Sep(),
    Recent(),
    Sep(),
    Item(ID_APP_EXIT, "&Выход"),
    End(),
    Popup("&Библиотека"),
    Item(ID_LIBRARIES, "&Библиотеки..."),
    End(),
    Popup("&Справка"),
    Item(ID_HELP_MANUAL, "Описание программы..."),
    Item(ID_HELP_WEB_SITE, "Посетить сайт программы"),
    Item(ID_APP_ABOUT, "О программе..."),
    End(),
});

// Design and symbol windows: every command of the sheet view, the design and
// the application.
constexpr auto kMenu129 = Join(kFileNewOpen, {
    Item(ID_FILE_CLOSE, "&Закрыть"),
    Item(ID_FILE_SAVE, "&Сохранить\tCtrl+S"),
    Item(ID_FILE_SAVE_AS, "Сохранить &как..."),
    Sep(),
    Item(ID_IMPORT, "&Импорт...\tCtrl+I"),
    Item(ID_EXPORT_SELECTION, "Копировать для...\tCtrl+E"),
    Item(ID_EXPORT_PICTURE, "&Экспорт в виде рисунка..."),
    Sep(),
    Item(ID_PAGE_SIZE, "Параметры страницы..."),
    Item(ID_DRAWING_DETAILS, "Параметры чертежа...\tCtrl+D"),
    Sep(),
    Item(ID_FILE_PRINT, "Печать...\tCtrl+P"),
    Item(ID_FILE_PRINT_DIRECT, "Печать без диалога"),
    Item(ID_FILE_PRINT_PREVIEW, "Предварительный просмотр"),
    Item(ID_FILE_PRINT_SETUP, "Установки принтера"),
    Sep(),
    Recent(),
    Sep(),
    Item(ID_APP_EXIT, "&Выход"),
    End(),

    Popup("&Правка"),
    Item(ID_UNDO, "Отменить ввод\tCtrl+Z"),
    Item(ID_REDO, "Повторить ввод\tCtrl+Y"),
    Sep(),
}, kClipboard, {
    Item(ID_DELETE, "Удалить\tDEL"),
    Item(ID_SELECT_ALL, "Выделить все\tCtrl+A"),
    Sep(),
}, kOrderMenu, {
    Item(ID_ROTATE_RIGHT, "Вращение по часовой стрелке\tCtrl+R"),
    Item(ID_ROTATE_LEFT, "Вращение против часовой стрелки\tCtrl+L"),
    Item(ID_FLIP, "Переворот по горизонтали\tCtrl+F"),
    Item(ID_SYMBOL_FLIP_VERTICAL, "Переворот элемента по вертикали"),
    Sep(),
    Item(ID_FIND, "Найти..."),
    Item(ID_INSERT_PICTURE, "Вставить рисунок"),
    Sep(),
    Item(ID_INSERT_SHEET, "Вставить лист"),
    Item(ID_DELETE_SHEET, "Удалить лист"),
    Item(ID_RENAME_SHEET, "Переименовать лист"),
    Item(ID_NEW_HIERARCHICAL_SHEET, "Добавить элемент-подсхему"),
    Sep(),
    Item(ID_CHECK_DESIGN, "Проверить схему"),
    Item(ID_REANNOTATE, "Переобозначить элементы схемы..."),
    Item(ID_NUMBER_ELEMENTS, "Пронумеровать элементы схемы"),
    End(),

    Popup("&Вид"),
    Popup("Панели инструментов"),
    Check(ID_VIEW_FILE_BAR, "Файл"),
    Check(ID_VIEW_MAIN_BAR, "Главная"),
    Check(ID_VIEW_BLOCKS_BAR, "Блоки"),
    Check(ID_VIEW_DRAWING_BAR, "Рисование"),
    Check(ID_VIEW_BUS_BAR, "Шины"),
    Check(ID_VIEW_ELEMENTS_BAR, "Элементы\tF6"),
    End(),
    Sep(),
    Item(ID_ZOOM_IN, "Увеличить масштаб\tPgUp"),
    Item(ID_ZOOM_OUT, "Уменьшить масштаб\tPgDn"),
    Item(ID_ZOOM_100, "Масштаб 100%"),
    Sep(),
    Check(ID_SHOW_GRID, "Показать сетку"),
    End(),

    Popup("&Рисование"),
    Check(ID_TOOL_EDIT, "Редактирование\tEsc"),
    Sep(),
    Check(ID_TOOL_WIRE, "Соединение проводами\tF2"),
    Check(ID_TOOL_BUS, "Рисовать шину\tF10"),
    Check(ID_TOOL_LABEL, "Метка провода\tF1"),
    Check(ID_TOOL_JUNCTION, "Узел\tF3"),
    Check(ID_TOOL_POWER, "Корпус (земля)\tF4"),
    Check(ID_TOOL_NO_CONNECT, "Нет соединения проводов\tF5"),
    Check(ID_TOOL_BUS_NAME, "Наименование шины\tF7"),
    Check(ID_TOOL_BUS_ENTRY_0, "Отвод шины\tF8"),
    Check(ID_TOOL_BUS_ENTRY_1, "Отвод шины\tF9"),
    Sep(),
    Check(ID_TOOL_SYMBOL, "Выбрать элемент"),
    Check(ID_TOOL_HIERARCHICAL_SYMBOL, "Вставить элемент, замещающий подсхему"),
    Check(ID_PIN_TOOL, "Метка вывода элемента библиотеки"),
    Sep(),
    Check(ID_TOOL_TEXT, "Вставить текст"),
    Check(ID_TOOL_ELLIPSE, "Эллипс"),
    Check(ID_TOOL_RECTANGLE, "Прямоугольник"),
    Check(ID_TOOL_ARC, "Дуга"),
    Check(ID_TOOL_POLYGON, "Полигон"),
    Check(ID_TOOL_RULER_HORZ, "Горизонтальная визирная линия"),
    Check(ID_TOOL_RULER_VERT, "Вертикальная визирная линия"),
    Sep(),
    Check(ID_TOOL_ZOOM, "Увеличение-уменьшение масштаба"),
    Popup("Блоки"),
    Check(ID_BLOCK_DRAG, "Перетаскивание блока"),
    Check(ID_BLOCK_MOVE, "Перемещение блока"),
    Check(ID_BLOCK_DUPLICATE, "Дублировать блок"),
    Check(ID_BLOCK_ROTATE, "Вращать блок"),
    End(),
    End(),

    Popup("Па&раметры"),
    Item(ID_EDIT_OPTIONS, "Установки редактирования..."),
    Item(ID_COLOURS, "Цвета..."),
    Check(ID_SNAP_TO_GRID, "Привязать к сетке\tCtrl+Shift+N"),
    Sep(),
    Check(ID_NAME_ORDER_UP, "Имя с увеличением"),
    Check(ID_NAME_ORDER_DOWN, "Имя с уменьшением"),
    Check(ID_NODE_ORDER_UP, "Узлы с увеличением"),
    Check(ID_NODE_ORDER_DOWN, "Узлы с уменьшением"),
    Sep(),
    Check(ID_VIEW_POSITION_BAR, "Координаты курсора"),
    Sep(),
    Item(ID_ANALYSIS_OPTIONS, "&Параметры анализа..."),
    End(),

    Popup("&Анализ"),
    Item(ID_ANALYSIS_TRAN, "&Переходной процесс (Tran)"),
    Item(ID_ANALYSIS_AC, "&Частотные характеристики (AC)"),
    Item(ID_ANALYSIS_OP, "&Режим по постоянному току (OP)"),
    Item(ID_ANALYSIS_DC, "&Многовариантный расчет на постоянном токе (DC)"),
    Sep(),
    Item(ID_ANALYSIS_KNI, "Фурье анализ - &КГИ"),
    Item(ID_ANALYSIS_DFT, "Фурье анализ - &ДПФ"),
    Item(ID_ANALYSIS_FFT, "Фурье анализ - &БПФ"),
    Sep(),
    Item(ID_ANALYSIS_HIL, "&Расчет аналитического сигнала"),
    End(),

    Popup("&Экспорт"),
    Item(ID_PARTS_LIST, "Создать перечень элементов"),
    Item(ID_PCB_NETLIST, "&Создать файл для PCB программ"),
    Item(ID_SPICE_DECK, "Со&здать файл описания схемы"),
    End(),

    Popup("&Библиотека"),
    Item(ID_LIBRARIES, "&Библиотеки элементов..."),
    End(),
}, kWindowMenu, {
    Popup("&Справка"),
    Item(ID_HELP_CONTENTS, "&Справка..."),
    Item(ID_HELP_MANUAL, "Описание программы..."),
    Item(ID_HELP_USER_GUIDE, "Руководство пользователя..."),
    Item(ID_HELP_WEB_SITE, "Посетить сайт программы"),
    Item(ID_HELP_MAIL, "Электронная почта..."),
    Sep(),
    Item(ID_APP_ABOUT, "&О программе..."),
    End(),
});

// The text viewer.
constexpr auto kMenu145 = Join(kFileNewOpen, {
    Item(ID_FILE_CLOSE, "&Закрыть"),
    Sep(),
    Item(ID_FILE_PRINT, "Печать\tCtrl+P"),
    Item(ID_FILE_PRINT_PREVIEW, "Предварительный просмотр"),
    Item(ID_FILE_PRINT_SETUP, "Установки принтера..."),
}, kLibraryFileEnd, {
    Popup("&Библиотека"),
    Item(ID_LIBRARIES, "&Библиотеки элементов..."),
    End(),
}, kWindowMenu, kShortHelpMenu);

// A library window: the library's elements, its XML files and printing.
constexpr auto kMenu130 = Join(kFileNewOpen, {
    Item(ID_FILE_CLOSE, "&Закрыть"),
    Sep(),
    Item(ID_FILE_PRINT, "Печать...\tCtrl+P"),
    Item(ID_FILE_PRINT_DIRECT, "Печать без диалога"),
    Item(ID_FILE_PRINT_PREVIEW, "Предварительный просмотр"),
    Item(ID_FILE_PRINT_SETUP, "Установки принтера..."),
}, kLibraryFileEnd, {
    Popup("&Элемент"),
    Item(ID_LIBRARY_NEW_ELEMENT, "Создать"),
}, kElementCommands, {
    Sep(),
    Item(ID_LIBRARY_EXPORT_ELEMENT, "Экспорт элемента в xml"),
    End(),
    Popup("&Библиотека"),
    Item(ID_LIBRARIES, "&Библиотеки..."),
    End(),
}, kWindowMenu, kShortHelpMenu);

// A row of a library window; the window fills "Копировать в..." with the
// open libraries.
constexpr auto kMenu140 = Join({
    Popup("Context"),
    Item(ID_LIBRARY_NEW_ELEMENT, "Создать элемент"),
}, kElementCommands, {
    Popup("Копировать в...", ID_LIBRARY_COPY_TO_MENU),
    End(),
    Item(ID_LIBRARY_EXPORT_ELEMENT, "Экспорт элемента в xml"),
    Item(ID_LIBRARY_EXPORT_ALL, "Экспорт всех элементов"),
    Item(ID_LIBRARY_IMPORT, "Импорт элемента"),
    End(),
});

// The part tabs of a symbol-editor window: the parts of the package and
// whether they share one drawing.
constexpr MenuEntry kMenu143[] = {
    Popup("Context"),
    Item(ID_PARTS_IN_PACKAGE, "Элементы в составе ИС"),
    Check(ID_SHARED_DRAWING, "Одинаковые элементы в составе ИС"),
    Check(ID_DRAWING_PER_PART, "Элементы в составе ИС различны"),
    End(),
};

// What a shape drawn point by point offers on a right click.
constexpr auto kMenu135 = Join({
    Popup("Context"),
    Item(ID_CONTEXT_FINISH_DRAWING, "Завершить рисование"),
}, kSegmentShapes, {End()});

// The select tool's menu for the selection or for objects without a menu of their own.
constexpr auto kMenu136 = Join({
    Popup("Context"),
    Item(ID_UNDO, "Отменить ввод"),
    Item(ID_REDO, "Повторить ввод"),
}, kOrderMenu, kClipboard, kDeleteAndTurns, {
    Item(ID_ZOOM_IN, "Увеличить масштаб"),
    Item(ID_ZOOM_OUT, "Уменьшить масштаб"),
    End(),
});

// A drawn polygon: its vertices and the shape of the segment at the mouse.
constexpr auto kMenu137 = Join({
    Popup("Context"),
    Item(ID_CONTEXT_ADD_NODE, "Добавить узел"),
    Item(ID_CONTEXT_DELETE_NODE, "Удалить узел"),
    Sep(),
}, kSegmentShapes, {Sep()}, kDeleteAndTurns, {End()});

// A wire, bus or line: straightened from the end away from the mouse.
constexpr auto kMenu141 = Join({
    Popup("Context"),
    Item(ID_CONTEXT_HORIZONTAL, "Горизонтально"),
    Item(ID_CONTEXT_VERTICAL, "Вертикально"),
    Sep(),
}, kDeleteAndTurns, {End()});

// A placed symbol: another library element in its place.
constexpr auto kMenu144 = Join({
    Popup("Context"),
    Item(ID_CONTEXT_REPEAT, "Повторить"),
    Sep(),
}, kDeleteAndTurns, {End()});

// A sub-circuit symbol: its design opened, or its drawing read again.
constexpr auto kMenu149 = Join({
    Popup("Context"),
    Item(ID_CONTEXT_OPEN, "Открыть"),
    Item(ID_CONTEXT_UPDATE_SYMBOL, "Обновить элемент"),
    Sep(),
}, kDeleteAndTurns, {End()});

// The four whole menus of the windows, as against the context menus below; each id here and below
// needs its case in Menu, else Menu hands back an empty span for it.
constexpr int kMenuIds[] = {kMainMenu, kDesignMenu, kLibraryMenu, kTextMenu};
// Each of these eight tables is a single Popup("Context") that holds the whole menu and is closed
// by the table's last End.
constexpr int kContextMenuIds[] = {kDrawingContextMenu, kEditContextMenu,   kPolygonContextMenu,
                                   kLineContextMenu,    kSymbolContextMenu, kHierarchicalContextMenu,
                                   kLibraryContextMenu, kSymbolTabsContextMenu};

using enum PelmarCommand;
// Short names of wx's modifier flags for the table below; they combine with |, so C | S gives
// Ctrl+Shift+N for snap to grid. Several commands take two keys: copy Ctrl+C and Ctrl+Insert, cut
// Ctrl+X and Shift+Delete, paste Ctrl+V and Shift+Insert, undo Ctrl+Z and Alt+Backspace. vk::F1 +
// n is F(n+1), as the menu texts show: F1 + 5 for the elements bar, whose item reads F6.
constexpr unsigned C = ACCEL_CTRL, S = ACCEL_SHIFT, A = ACCEL_ALT;

// Table 128 in resource order.
constexpr AcceleratorEntry kAccelerators[] = {
    {C, vk::Insert, ID_COPY},        {C, 'E', ID_EXPORT_SELECTION},
    {C, 'X', ID_CUT},                {S, vk::Insert, ID_PASTE},
    {A, vk::Back, ID_UNDO},          {C, 'N', ID_FILE_NEW},
    {C, 'O', ID_FILE_OPEN},          {C, 'P', ID_FILE_PRINT},
    {C, 'S', ID_FILE_SAVE},          {0, vk::F1 + 5, ID_VIEW_ELEMENTS_BAR},
    {0, vk::PageUp, ID_ZOOM_IN},     {0, vk::PageDown, ID_ZOOM_OUT},
    {0, vk::F1 + 8, ID_TOOL_BUS_ENTRY_1}, {0, vk::F1 + 7, ID_TOOL_BUS_ENTRY_0},
    {C, 'A', ID_SELECT_ALL},         {C, 'C', ID_COPY},
    {S, vk::Delete, ID_CUT},         {0, vk::Delete, ID_DELETE},
    {C, 'U', ID_DUPLICATE},          {0, vk::Escape, ID_TOOL_EDIT},
    {C, 'F', ID_FLIP},               {C, 'V', ID_PASTE},
    {C, 'Y', ID_REDO},               {C, 'L', ID_ROTATE_LEFT},
    {C, 'R', ID_ROTATE_RIGHT},       {C, 'Z', ID_UNDO},
    {C, 'D', ID_DRAWING_DETAILS},    {C, 'I', ID_IMPORT},
    {C | S, 'N', ID_SNAP_TO_GRID},   {0, vk::F1 + 9, ID_TOOL_BUS},
    {0, vk::F1 + 6, ID_TOOL_BUS_NAME}, {0, vk::F1 + 4, ID_TOOL_NO_CONNECT},
    {0, vk::F1 + 2, ID_TOOL_JUNCTION}, {0, vk::F1, ID_TOOL_LABEL},
    {0, vk::F1 + 3, ID_TOOL_POWER},  {0, vk::F1 + 1, ID_TOOL_WIRE},
};

// Keys of the document windows beyond table 128: Ctrl+F4 closes the window in
// front, as a multi-document frame's window menu does, and so does Ctrl+W, as
// in GTK programs.
constexpr AcceleratorEntry kWindowAccelerators[] = {
    {C, vk::F1 + 3, ID_FILE_CLOSE},
    {C, 'W', ID_FILE_CLOSE},
};

// Buttons of the file toolbar from left to right; the 0 entries, a number no command carries since
// every id in CommandIds is positive, stand between new, open, save, then cut, copy, paste, then
// print.
constexpr int kFileBar[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_CUT, ID_COPY, ID_PASTE, 0, ID_FILE_PRINT};
// Mixes tools, one-shot commands and a bar toggle: ID_VIEW_ELEMENTS_BAR is a button here as well
// as a Check in the view menu, and ID_PIN_TOOL sits among the drawing tools.
constexpr int kMainBar[] = {
    ID_TOOL_EDIT, ID_TOOL_WIRE, ID_TOOL_JUNCTION, ID_TOOL_LABEL, ID_TOOL_POWER, ID_DELETE, 0,
    ID_VIEW_ELEMENTS_BAR, ID_TOOL_ZOOM, ID_ROTATE_LEFT, ID_ROTATE_RIGHT, ID_FLIP, ID_SYMBOL_FLIP_VERTICAL, 0,
    ID_TOOL_TEXT, ID_TOOL_NO_CONNECT, ID_PIN_TOOL, ID_NUMBER_ELEMENTS, 0,
    ID_ANALYSIS_TRAN, ID_ANALYSIS_AC, ID_ANALYSIS_OP, ID_ANALYSIS_DC, 0,
    ID_ANALYSIS_KNI, ID_ANALYSIS_DFT, ID_ANALYSIS_FFT, 0,
    ID_ANALYSIS_HIL,
};
// The drawing and bus bars have no 0 entries, and all their tools are also Check lines of the
// "&Рисование" popup.
constexpr int kDrawingBar[] = {ID_TOOL_TEXT, ID_TOOL_POLYGON, ID_TOOL_ELLIPSE, ID_TOOL_RECTANGLE, ID_TOOL_ARC};
constexpr int kBusBar[] = {ID_TOOL_BUS_NAME, ID_TOOL_BUS_ENTRY_1, ID_TOOL_BUS_ENTRY_0, ID_TOOL_BUS};
// The four block tools, in the order of the "Блоки" submenu of "&Рисование".
constexpr int kBlocksBar[] = {ID_BLOCK_DRAG, ID_BLOCK_MOVE, ID_BLOCK_DUPLICATE, ID_BLOCK_ROTATE};

// In the order the bars are docked in one row after the file toolbar.
constexpr ToolbarTable kToolbars[] = {
    {IDW_FILE_BAR, kFileBar, true},
    {IDW_MAIN_BAR, kMainBar, true},
    {IDW_DRAWING_BAR, kDrawingBar, false},
    {IDW_BUS_BAR, kBusBar, false},
    {IDW_BLOCKS_BAR, kBlocksBar, false},
};

// One toolbar drawing; command holds the documented number, not the value of the PelmarCommand
// name, so lookups go through DocumentedCommandId.
struct IconEntry {
    int command;
    const char* svg;
};

// Filled from icons.inc when this file is compiled; ToolbarIconSvg searches it in order.
constexpr IconEntry kIcons[] = {
#include "icons.inc"
};

}  // namespace

// Hands out a view of a table of this file, valid for the whole run; an id with no case gives an
// empty span, which a caller can tell from a menu, since every table here has entries.
std::span<const MenuEntry> Menu(int resourceId)
{
    switch (resourceId) {
    case kMainMenu: return kMenu128;
    case kDesignMenu: return kMenu129;
    case kLibraryMenu: return kMenu130;
    case kLibraryContextMenu: return kMenu140;
    // kMenu143 is a plain array, not a Join result; both become the span the same way.
    case kSymbolTabsContextMenu: return kMenu143;
    case kTextMenu: return kMenu145;
    case kDrawingContextMenu: return kMenu135;
    case kEditContextMenu: return kMenu136;
    case kPolygonContextMenu: return kMenu137;
    case kLineContextMenu: return kMenu141;
    case kSymbolContextMenu: return kMenu144;
    case kHierarchicalContextMenu: return kMenu149;
    default: return {};
    }
}

// This accessor and the ones below return views of the static tables above; nothing is copied, and
// the views stay valid for the whole run.
std::span<const int> MenuIds() { return kMenuIds; }

std::span<const int> ContextMenuIds() { return kContextMenuIds; }

// Table 128 alone; WindowAccelerators gives the two extra keys of document windows, so the two
// lists are asked for apart.
std::span<const AcceleratorEntry> Accelerators() { return kAccelerators; }

std::span<const AcceleratorEntry> WindowAccelerators() { return kWindowAccelerators; }

// In the docking order of kToolbars.
std::span<const ToolbarTable> Toolbars() { return kToolbars; }

// Example: ID_FILE_NEW holds CommandId(57600) = 57600 - 0xE000 + 0x7000 = 28928;
// DocumentedCommandId turns 28928, being at least 0x7000, back into 57600, the number kIcons uses.
// ID_COPY, 530, lies below 0x6000 and stays 530.
const char* ToolbarIconSvg(int command)
{
    // The drawings are named by the documented command numbers.
    const int documented = DocumentedCommandId(command);
    // A linear search; if two entries share a number, the first one wins.
    for (const IconEntry& icon : kIcons) {
        if (icon.command == documented)
            return icon.svg;
    }
    // No drawing for this command, nor for a number that is no command.
    return nullptr;
}

}  // namespace pelmar::res
