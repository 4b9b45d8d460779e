// The one list of object families known to the sheet readers. A family adds its
// registration function (declared beside its class) and one call below.
#include "objects/DrawBusSlash.h"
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
#include "objects/DrawTag.h"
#include "objects/DrawText.h"
#include "objects/ObjectFactory.h"

void RegisterAllObjects(CObjectFactory& factory)
{
    (void)factory;
    RegisterJunctionObjects(factory);
    RegisterLineObjects(factory);
    RegisterBusEntryObjects(factory);
    RegisterNoConnectObjects(factory);
    RegisterTagObjects(factory);
    RegisterPowerObjects(factory);
    RegisterTextObjects(factory);
    RegisterLabelObjects(factory);
    RegisterPolygonObjects(factory);
    RegisterSquareObjects(factory);
    RegisterOriginObjects(factory);
    RegisterRulerObjects(factory);
    RegisterPictureObjects(factory);
}
