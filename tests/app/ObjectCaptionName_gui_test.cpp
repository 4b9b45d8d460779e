// The name the property window's caption gives each kind of object: Russian for
// every kind, the shapes' own names kept, and a placed symbol named by its Name
// field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/panels/ObjectCaptionName.h"
#include "objects/DrawBlockRotate.h"
#include "objects/DrawBusSlash.h"
#include "objects/DrawError.h"
#include "objects/DrawJunction.h"
#include "objects/DrawLabel.h"
#include "objects/DrawLine.h"
#include "objects/DrawMetaFile.h"
#include "objects/DrawNoConnect.h"
#include "objects/DrawOrigin.h"
#include "objects/DrawPolygon.h"
#include "objects/DrawPower.h"
#include "objects/DrawRuler.h"
#include "objects/DrawSquare.h"
#include "objects/DrawText.h"
#include "objects/design_support.h"
#include "symbols/DrawMethod.h"
#include "symbols/DrawPin.h"

namespace {

// Builds one object of each kind on a test design's first sheet and checks the caption name; a
// placed symbol is checked last, by its second field's text.
TEST(ObjectCaptionName, EveryKindIsNamedInRussian)
{
    TestDesign design;
    // Every maker below captures this pointer by reference and hands it to the object's
    // constructor, so the assertion ends the test before any object is built on a null sheet.
    CTavrinDoc* sheet = design.GetSheet(0);
    ASSERT_NE(sheet, nullptr);
    using Make = std::function<std::unique_ptr<CDrawingObject>()>;
    // Each case pairs the expected caption with a maker; an object is created only inside the
    // loop, when its turn comes.
    const struct {
        const char* caption;
        Make make;
    } cases[] = {
        {"Провод", [&] { return std::make_unique<CDrawLine>(sheet, KIND_WIRE); }},
        {"Шина", [&] { return std::make_unique<CDrawLine>(sheet, KIND_BUS); }},
        {"Линия", [&] { return std::make_unique<CDrawLine>(sheet, KIND_LINE); }},
        {"Питание", [&] { return std::make_unique<CDrawPower>(sheet); }},
        {"Узел", [&] { return std::make_unique<CDrawJunction>(sheet); }},
        {"Отвод шины", [&] { return std::make_unique<CDrawBusSlash>(sheet); }},
        {"Нет соединения", [&] { return std::make_unique<CDrawNoConnect>(sheet); }},
        {"Ошибка", [&] { return std::make_unique<CDrawError>(sheet, CDoublePoint(0, 0), 1); }},
        {"Начало координат", [&] { return std::make_unique<CDrawOrigin>(sheet); }},
        {"Визирная линия", [&] { return std::make_unique<CDrawRuler>(sheet, true); }},
        {"Рисунок", [&] { return std::make_unique<CDrawMetaFile>(sheet); }},
        {"Текст", [&] { return std::make_unique<CDrawText>(sheet, KIND_TEXT); }},
        {"Наименование шины", [&] { return std::make_unique<CDrawText>(sheet, KIND_BUSNAME); }},
        {"Метка", [&] { return std::make_unique<CDrawLabel>(sheet); }},
        {"Вывод", [&] { return std::make_unique<CDrawPin>(sheet); }},
        {"Поворот блока", [&] { return std::make_unique<CDrawBlockRotate>(sheet); }},
        // The shapes' own names are already the interface's.
        {"Полигон-дуга", [&] { return std::make_unique<CDrawPolygon>(sheet); }},
        {"Прямоугольник-эллипс", [&] { return std::make_unique<CDrawSquare>(sheet, KIND_ELLIPSE); }},
        {"Прямоугольник-эллипс", [&] { return std::make_unique<CDrawSquare>(sheet, KIND_RECTANGLE); }},
    };
    for (const auto& c : cases) {
        // The object lives only for its iteration and is destroyed before the next one is made.
        const std::unique_ptr<CDrawingObject> object = c.make();
        // The caption is streamed so a failure names its case; the two rows that share
        // "Прямоугольник-эллипс" (ellipse and rectangle) still differ only by their position in
        // the list.
        EXPECT_EQ(ObjectCaptionName(*object), wxString::FromUTF8(c.caption)) << c.caption;
    }

    // A placed symbol is called by its Name field, whatever language that is in.
    CDrawMethod symbol(sheet);
    // Resizing to two makes index 1 exist before it is written; that index is the field the
    // caption reads as Name.
    symbol.GetFields().resize(2);
    symbol.GetFields()[1].value = wxS("LM358");
    // A Latin name comes back as typed, not translated.
    EXPECT_EQ(ObjectCaptionName(symbol), wxS("LM358"));
}

}  // namespace
