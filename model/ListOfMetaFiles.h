#pragma once
// The picture table of a sheet (IMAGE elements of design files; length-prefixed
// metafile records of legacy files).
//
// The table owns its pictures: a picture handed to Add (directly or through a read) is
// deleted with the table's head, once, however many entries refer to it. Entries are
// equal only when they hold the same picture object, so adding one picture twice at run
// time yields one entry, while two pictures with identical bytes stay two entries.
#include <memory>
#include <unordered_set>
#include <vector>

#include "model/DocValueResource.h"
#include "model/Image2.h"

class ListOfMetaFiles : public CDocValueResource<ListOfMetaFiles> {
public:
    ListOfMetaFiles();  // no picture
    // The picture passes to the table when this entry is handed to Add.
    explicit ListOfMetaFiles(CImage2* picture);
    ~ListOfMetaFiles() override;

    CImage2* GetPicture() const { return m_picture; }

    bool IsEqual(const CDocResource& other) const override;

    // Legacy record: a 32-bit length, then that many bytes of metafile data. A negative
    // length, or fewer bytes than announced, throws CStreamException.
    virtual void ReadValueBinary(CStream& stream);
    // Reads the "id" and "type" attributes and the UUENCODE child.
    virtual void ReadValueXml(CXMLReader& reader, short& fileId);
    // The "type" attribute and the picture's data child.
    virtual void WriteValueXml(CXMLWriter& writer) const;

protected:
    void HandOverValue(CDocResource& head) override;
    // The head holds no picture: it is never written, and an element read under id 0
    // without picture data (as older saves wrote the head) is the head again, so that
    // the ids of the pictures behind it do not move.
    bool IsHeadValue(const CDocResource& head) const override;
    bool HasValueToWrite() const override { return m_picture != nullptr; }

private:
    void SetReadPicture(std::unique_ptr<CImage2> picture);
    void Adopt(CImage2* picture);

    CImage2* m_picture = nullptr;
    // A picture this entry made while reading, owned until the entry is added.
    std::unique_ptr<CImage2> m_readPicture;
    // Head only: every picture the table holds.
    std::vector<std::unique_ptr<CImage2>> m_owned;
    std::unordered_set<const CImage2*> m_ownedSet;
};
