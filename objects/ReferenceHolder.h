#pragma once
// Implemented by the placed-symbol classes (kind 50) besides CDrawingObject, so
// that the sheet can put their references back to the unnumbered form ("U?")
// when objects are deleted, without depending on the symbol library.
class CReferenceHolder {
public:
    virtual ~CReferenceHolder() = default;
    // Whether ResetReference would change anything (the reference is numbered,
    // or the part is not the first).
    virtual bool NeedsReferenceReset() const = 0;
    // Back to the symbol's reference prefix, and the first part unless the
    // symbol has one drawing per part.
    virtual void ResetReference() = 0;
};
