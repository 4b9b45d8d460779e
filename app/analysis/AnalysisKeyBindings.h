#pragma once
// Which field of an analysis dialog's values is kept in which options key:
// one table per dialog, read when the dialog opens and written back on OK,
// instead of a copy block each way.
#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

#include <wx/string.h>

#include "model/AnalysisParameters.h"

template <class Values>
class CAnalysisKeyBindings {
public:
    // One field and its key; a null key binds nothing (a key only some
    // analyses of a family have).
    class Entry {
    public:
        Entry(double Values::*field, double CAnalysisParameters::*key) : m_pair(std::in_place_index<0>, field, key) {}
        Entry(int Values::*field, int CAnalysisParameters::*key) : m_pair(std::in_place_index<1>, field, key) {}
        Entry(wxString Values::*field, wxString CAnalysisParameters::*key)
            : m_pair(std::in_place_index<2>, field, key)
        {
        }
        void Load(Values& values, const CAnalysisParameters& keys) const
        {
            std::visit(
                [&](const auto& pair) {
                    if (pair.second)
                        values.*pair.first = keys.*pair.second;
                },
                m_pair);
        }
        void Store(const Values& values, CAnalysisParameters& keys) const
        {
            std::visit(
                [&](const auto& pair) {
                    if (pair.second)
                        keys.*pair.second = values.*pair.first;
                },
                m_pair);
        }

    private:
        std::variant<std::pair<double Values::*, double CAnalysisParameters::*>,
                     std::pair<int Values::*, int CAnalysisParameters::*>,
                     std::pair<wxString Values::*, wxString CAnalysisParameters::*>>
            m_pair;
    };

    CAnalysisKeyBindings(std::initializer_list<Entry> entries) : m_entries(entries) {}

    // The keys into the fields.
    void Load(Values& values, const CAnalysisParameters& keys) const
    {
        for (const Entry& entry : m_entries)
            entry.Load(values, keys);
    }
    // The fields into the keys.
    void Store(const Values& values, CAnalysisParameters& keys) const
    {
        for (const Entry& entry : m_entries)
            entry.Store(values, keys);
    }

private:
    std::vector<Entry> m_entries;
};
