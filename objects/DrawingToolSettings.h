#pragma once
// What the wire, bus, line and polygon tools keep from one drawing to the next
// for the run: the drawing mode their panels check and the line panel's two
// switches. A mode is the id of its panel's radio button. The editor's
// services own the one the tools and panels share
// (CEditorServices::GetToolSettings), so it lasts as long as the editor;
// without an editor the default services hold theirs.
class CDrawingToolSettings {
public:
    // The settings of the installed editor services.
    static CDrawingToolSettings& Current();

    enum : int {
        MODE_FREE = 209,
        MODE_90 = 210,
        MODE_45 = 211,
        MODE_ARC_CONCAVE = 212,
        MODE_ARC_CONVEX = 213,
    };

    // The wire, bus and line tools: right angles until the user picks another.
    int GetLineMode() const { return m_lineMode; }
    // Ids other than the three straight modes give free.
    void SetLineMode(int id);

    // The polygon and arc tools: free until the user or a command picks another.
    int GetPolygonMode() const { return m_polygonMode; }
    // Ids other than 209 to 213 give free.
    void SetPolygonMode(int id);
    // How the polygon tool's next segment bends: 1 concave, 2 convex, 0 straight.
    int GetArcMode() const;
    // 1 checks 212, 2 checks 213, anything else 209.
    void SetArcMode(int mode);
    // The arc command (32787): keeps an arc mode, otherwise checks 213.
    void OnArcCommand();
    // The polygon command (32821): an arc mode gives way to 209.
    void OnPolygonCommand();

    // The line panel's "По умолчанию": the line is drawn with its kind's
    // built-in pen. Each selected line sets it from its own look.
    bool builtInLook = true;
    // The line panel's "Изменять параметры части цепи": a style change reaches
    // the wire's whole net. Kept for the run once the user changes it.
    bool wholeNet = true;

private:
    int m_lineMode = MODE_90;
    int m_polygonMode = MODE_FREE;
};
