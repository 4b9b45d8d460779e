#pragma once
// Positions the child windows of a parent from a layout map: nested row and
// column groups whose members are child windows (by id) or subgroups, each
// sized as fixed, percent, rest or to fit. Children and parents answer size
// questions through CWinMgrSizeSource; a sizer bar moves the border between
// two neighbours.
#include <wx/gdicmn.h>

#include <vector>

class wxWindow;

// One entry of a layout map as written in a table.
struct WinMgrEntry {
    int code;       // low four bits: kind; high four bits: group kind or end
    int id;         // child window id, 0 for a group
    int parameter;  // fixed size, percent, desired size or group margins
};

enum : int {
    WRCT_FIXED = 0x01,
    WRCT_PCT = 0x02,
    WRCT_REST = 0x03,
    WRCT_TOFIT = 0x04,
    WRCT_KIND_MASK = 0x0F,
    WRCF_ROWGROUP = 0x10,      // members stacked top to bottom
    WRCF_COLGROUP = 0x20,      // members side by side
    WRCF_ENDGROUP = 0xF0,
    WRCF_GROUP_MASK = 0xF0,
};

// Available, desired, minimum and maximum size of one member.
struct WinMgrSizeInfo {
    wxSize available;
    wxSize desired;
    wxSize minimum;
    wxSize maximum;
};

// Answers size questions for the children of a window: the parent is asked
// first, then the child itself; false leaves the sizes as they are.
class CWinMgrSizeSource {
public:
    virtual ~CWinMgrSizeSource() = default;
    virtual bool OnGetSizeInfo(int id, WinMgrSizeInfo& info) = 0;
};

class CLayoutRect {
public:
    int Kind() const { return code & WRCT_KIND_MASK; }
    bool IsGroup() const { return (code & WRCF_GROUP_MASK) == WRCF_ROWGROUP || (code & WRCF_GROUP_MASK) == WRCF_COLGROUP; }
    bool IsRowGroup() const { return (code & WRCF_GROUP_MASK) == WRCF_ROWGROUP; }
    // Signed group margins from the parameter (x low 16 bits, y high 16 bits).
    int MarginX() const { return static_cast<short>(parameter & 0xFFFF); }
    int MarginY() const { return static_cast<short>((parameter >> 16) & 0xFFFF); }

    CLayoutRect* next = nullptr;
    CLayoutRect* previous = nullptr;
    CLayoutRect* group = nullptr;        // the group this entry is a member of
    CLayoutRect* firstMember = nullptr;  // for groups
    wxRect rect;
    int code = 0;
    int id = 0;
    int parameter = 0;
};

class CWinMgr {
public:
    // Copies and links the map, which ends with an entry of code 0. Each
    // manager has its own copy, so windows sharing one table never share
    // computed rectangles.
    explicit CWinMgr(const WinMgrEntry* map);
    virtual ~CWinMgr() = default;

    // Lays the whole map out in the rectangle.
    void CalcLayout(const wxRect& rect, wxWindow* parent);
    // Moves every child named by an entry to its rectangle and repaints it;
    // group areas of the parent are repainted too.
    virtual void SetWindowPositions(wxWindow* parent);
    // Reads the children's current rectangles back into the map.
    virtual void GetWindowPositions(wxWindow* parent);
    CLayoutRect* FindRect(int id);
    // A sizer bar moved by (dx, dy): its neighbours' shared edges follow.
    void MoveRect(CLayoutRect* sizer, wxPoint movement, wxWindow* parent);
    virtual void OnGetSizeInfo(WinMgrSizeInfo& info, CLayoutRect* entry, wxWindow* parent);

    static wxWindow* FindChild(wxWindow* parent, int id);

protected:
    virtual void CalcGroup(CLayoutRect* group, wxWindow* parent);
    virtual void AdjustSize(CLayoutRect* member, bool rows, int& remaining, int target);
    virtual void PositionRects(CLayoutRect* group, const wxRect& inner);

private:
    std::vector<CLayoutRect> m_entries;
};
