/*
 * Checks the table that maps each analysis parameter name to a member of CAnalysisParameters, with
 * its kind (Int, Double or Text) and its Format and Parse for the design file. Each test looks
 * entries up by name through FindAnalysisParameter and reads or writes the member through the
 * entry's pointer-to-member, so one table drives lookup, defaults, writing and reading. Most tests
 * start from a set with SetParameterDefaults applied, so members not under test hold known values.
 */
#include "model/AnalysisParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/NumberTextCases.h"

namespace {

// Every test that compares against defaults builds its set here, so the starting values come from
// SetParameterDefaults alone.
CAnalysisParameters Defaults()
{
    CAnalysisParameters p;
    p.SetParameterDefaults();
    return p;
}

TEST(AnalysisParameters, TableHoldsEveryMemberOnceInFileOrder)
{
    auto table = AnalysisParameterTable();
    // 121 is the same total the defaults test reaches: its numeric cases plus the eight text
    // entries.
    ASSERT_EQ(table.size(), 121u);
    std::set<std::string> names;
    for (const auto& info : table) {
        // insert reports false for a name already seen, so a repeated name fails and is printed.
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        // Lookup must return the address of this very entry; with a repeated name the second entry
        // would not compare equal.
        EXPECT_EQ(FindAnalysisParameter(wxString::FromAscii(info.name)), &info);
    }
    // No two entries may point at the same member (a copy-paste slip would
    // make one member unreachable from the file).
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j) {
            // Members of different kinds have different pointer-to-member types, so only same-kind
            // pairs are compared; for 121 entries that is at most 7260 pairs.
            if (table[i].kind != table[j].kind)
                continue;
            // The entry's kind picks which of its three member pointers is filled in.
            const bool same = table[i].kind == CAnalysisParameterInfo::Int
                ? table[i].intMember == table[j].intMember
                : table[i].kind == CAnalysisParameterInfo::Double ? table[i].doubleMember == table[j].doubleMember
                                                                  : table[i].textMember == table[j].textMember;
            EXPECT_FALSE(same) << table[i].name << " / " << table[j].name;
        }
    // A few places where the file order departs from the declaration order.
    auto pos = [&](const char* name) {
        // Positions count from 1 with GRID at 1 and UNITS at 2, so table index 0 is position 3.
        for (size_t i = 0; i < table.size(); ++i)
            if (std::string(table[i].name) == name)
                return static_cast<int>(i) + 3;  // GRID and UNITS come first
        // A name not in the table gives -1, which matches no expected position, so a missing name
        // fails too.
        return -1;
    };
    // Position 3 makes mV1init the first table entry.
    EXPECT_EQ(pos("mV1init"), 3);
    // The time entries run TSTEP, TSTOP, TSTART, TMAX on consecutive positions 24 to 27.
    EXPECT_EQ(pos("mTSTEP"), 24);
    EXPECT_EQ(pos("mTSTOP"), 25);
    EXPECT_EQ(pos("mTSTART"), 26);
    EXPECT_EQ(pos("mTMAX"), 27);
    EXPECT_EQ(pos("mTMAXkni"), 39);
    EXPECT_EQ(pos("miCombo2dft"), 48);
    EXPECT_EQ(pos("mFmindft"), 51);
    EXPECT_EQ(pos("mTdft"), 54);
    EXPECT_EQ(pos("mTfulldft"), 57);
    EXPECT_EQ(pos("mF1_fft"), 63);
    EXPECT_EQ(pos("mN_fft"), 69);
    EXPECT_EQ(pos("mTd_hil"), 94);
    EXPECT_EQ(pos("mF_hil"), 96);
    EXPECT_EQ(pos("t_ITL4"), 102);
    // Position 123 is table index 120, the last of the 121 entries.
    EXPECT_EQ(pos("t_PIVTOL"), 123);
}

TEST(AnalysisParameters, LookupIsExactAndCaseSensitive)
{
    EXPECT_NE(FindAnalysisParameter("mTSTOP"), nullptr);
    EXPECT_EQ(FindAnalysisParameter("mtstop"), nullptr);
    // GRID is written in the file ahead of the table but is not a table entry.
    EXPECT_EQ(FindAnalysisParameter("GRID"), nullptr);
    EXPECT_EQ(FindAnalysisParameter(""), nullptr);
}

struct DefaultCase {
    const char* name;
    // Int expectations are stored as double too and cast back to int before comparing.
    double value;
};

TEST(AnalysisParameters, DefaultsIncludingDerivedValues)
{
    const CAnalysisParameters p = Defaults();
    // The expected values keep these sums: mTd_fft = 0.01 / 1024 = 9.765625e-06, mTfull_fft = 0.01
    // - mTd_fft, mTMAX_fft = mTfull_fft / 250; likewise mTddft = 0.01 / 1000, mTfulldft = 0.00999,
    // mTMAXdft = 0.00999 / 250; mTd_hil = 5e-06 / 1023, mT_hil = mTfull_hil + mTd_hil and mF_hil =
    // 1 / mT_hil.
    const DefaultCase cases[] = {
        {"mV1init", 0}, {"mV1fin", 10}, {"mV1delta", 1}, {"mV2init", 2}, {"mV2fin", 8}, {"mV2delta", 3},
        {"mCHECK1", 0}, {"miCombo1", 0}, {"miCombo2", 1}, {"mF1", 100}, {"mF2", 100}, {"mNF", 100},
        {"mCombo1", 0}, {"mCombo2", 0}, {"mCombo3", 2}, {"mCombo4", 0}, {"mCHECK1ac", 0},
        {"mCHECK2ac_Smith", 0}, {"mCHECK3ac_Phase", 0}, {"mTSTOP", 5e-06}, {"mTSTEP", 5e-08},
        {"mTMAX", 2e-08}, {"mTSTART", 0}, {"mRadioTMAX", 0}, {"mRadioIC", 0}, {"mCHECK_SHIFT", 0},
        {"mTSTOPkni", 0.01}, {"mTSTEPkni", 0.0001}, {"mTMAXkni", 4e-05}, {"mF1kni", 1000}, {"mMkni", 10},
        {"mPkni", 1}, {"mNkni", 1000}, {"mRadioTMAXkni", 0}, {"mRadioICkni", 0}, {"mNdft", 1000},
        {"mF1dft", 100}, {"mFstopdft", 50000}, {"miCombo1dft", 6}, {"mAdft", 3}, {"mFmindft", 0},
        {"mFmaxdft", 50000}, {"miCombo2dft", 1}, {"mCHECK1dft", 1}, {"mCHECK2dft", 0},
        {"mTfulldft", 0.00999}, {"mTdft", 0.01}, {"mTddft", 1e-05}, {"mTzdft", 0}, {"mPdft", 1},
        {"mnPdft", 0}, {"mRadio_TMAXdft", 0}, {"mTMAXdft", 3.996e-05}, {"mRadio_ICdft", 0},
        {"mN_fft", 1024}, {"mF1_fft", 100}, {"mFstop_fft", 51200}, {"miCombo1_fft", 6}, {"mA_fft", 3},
        {"mFmin_fft", 0}, {"mFmax_fft", 51200}, {"miCombo2_fft", 1}, {"miCombo3_fft", 7},
        {"mCHECK1_fft", 1}, {"mCHECK2_fft", 0}, {"mTfull_fft", 0.009990234375}, {"mT_fft", 0.01},
        {"mTd_fft", 9.765625e-06}, {"mTz_fft", 0}, {"mP_fft", 1}, {"mnP_fft", 0},
        {"mRadio_TMAX_fft", 0}, {"mTMAX_fft", 3.99609375e-05}, {"mRadio_IC_fft", 0},
        {"mTfull_hil", 5e-06}, {"miCombo3_hil", 7}, {"mN_hil", 1024}, {"mFC_hil", 5000}, {"mPC_hil", 0},
        {"mtz1_hil", 0}, {"mtz2_hil", 0}, {"mCHECK3_hil", 1}, {"mTz_hil", 0},
        {"mF_hil", 1.0 / (5e-06 + 5e-06 / 1023)}, {"mTd_hil", 5e-06 / 1023}, {"mT_hil", 5e-06 + 5e-06 / 1023},
        {"mP_hil", 1}, {"mnP_hil", 0}, {"mRadio_TMAX_hil", 0}, {"mTMAX_hil", 2e-08}, {"mRadio_IC_hil", 0},
        {"t_ITL4", 250}, {"t_MAXORD", 2}, {"t_TRTOL", 1}, {"t_DAMPING", 0}, {"t_METHOD", 1},
        {"t_ITL1", 100}, {"t_ITL2", 50}, {"t_GSHUNT", 1e-12}, {"t_RSERIES", 0.001}, {"t_GMIN", 1e-12},
        {"t_GMINSTEPS", 10}, {"t_SRCSTEPS", 10}, {"t_TNOM", 27}, {"t_TEMP", 27}, {"t_NOOPALTER", 0},
        {"t_NOOPAC", 0}, {"t_RELTOL", 0.001}, {"t_ABSTOL", 1e-12}, {"t_VNTOL", 1e-06},
        {"t_CHGTOL", 1e-14}, {"t_PIVREL", 0.001}, {"t_PIVTOL", 1e-13},
    };
    // Names of every checked entry, numeric and text, to prove together that none is left out.
    std::set<std::string> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CAnalysisParameterInfo* info = FindAnalysisParameter(c.name);
        // ASSERT stops this case before info is dereferenced.
        ASSERT_NE(info, nullptr);
        seen.insert(c.name);
        // Ints must match exactly; doubles within 1e-12 of the value, so an expected zero has zero
        // tolerance and must be exact.
        if (info->kind == CAnalysisParameterInfo::Int)
            EXPECT_EQ(p.*info->intMember, static_cast<int>(c.value));
        else
            EXPECT_NEAR(p.*info->doubleMember, c.value, std::fabs(c.value) * 1e-12);
    }
    // The eight output lists start as "none"; together with the numbers above
    // that is every parameter.
    int texts = 0;
    for (const auto& info : AnalysisParameterTable()) {
        if (info.kind != CAnalysisParameterInfo::Text)
            continue;
        ++texts;
        seen.insert(info.name);
        EXPECT_EQ(p.*info.textMember, "none") << info.name;
    }
    EXPECT_EQ(texts, 8);
    // Reaching 121 shows every table name was checked, given that names are unique.
    EXPECT_EQ(seen.size(), 121u);
}

TEST(AnalysisParameters, FileTextForms)
{
    CAnalysisParameters p = Defaults();
    const auto& f1 = *FindAnalysisParameter("mF1");
    // Doubles are written in scientific form with 12 digits after the point, 13 significant digits
    // in all.
    EXPECT_EQ(f1.Format(p), "1.000000000000e+02");
    p.mF1 = -0.5;
    EXPECT_EQ(f1.Format(p), "-5.000000000000e-01");
    p.mF1 = 1.2345678901234567e-300;
    // Only the mantissa is cut to 13 digits; a three-digit exponent is written in full.
    EXPECT_EQ(f1.Format(p), "1.234567890123e-300");
    // Int entries are written as plain decimal with no exponent.
    EXPECT_EQ(FindAnalysisParameter("mNF")->Format(p), "100");
    p.mEDIT5 = "V(1) & <x>";
    EXPECT_EQ(FindAnalysisParameter("mEDIT5")->Format(p), "V(1) & <x>");  // escaping is the writer's job
}

struct ParseCase {
    const char* name;
    const char* text;
    double expected;
};

TEST(AnalysisParameters, ParsingToleratesBadText)
{
    // Expected results: leading spaces are skipped, reading stops at the first character that is
    // not part of a number, text without a number gives 0, an int beyond the range clamps to
    // INT_MAX or INT_MIN, and a double beyond the range gives 0.
    const ParseCase cases[] = {
        {"mNF", "250", 250},
        {"mNF", "  -7xyz", -7},
        {"mNF", "abc", 0},
        {"mNF", "", 0},
        {"mNF", "99999999999999999999", 2147483647},
        {"mNF", "-99999999999999999999", -2147483647.0 - 1},
        {"mTSTOP", "1.000000000000e-03", 1e-3},
        {"mTSTOP", " 2.5e2junk", 250},
        {"mTSTOP", "1,5", 1},  // the comma is never a decimal point
        {"mTSTOP", "junk", 0},
        {"mTSTOP", "1e999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " <- '" + c.text + "'");
        // A fresh set per case, so a value left by an earlier parse cannot pass for the expected
        // one.
        CAnalysisParameters p = Defaults();
        const CAnalysisParameterInfo* info = FindAnalysisParameter(c.name);
        info->Parse(p, wxString::FromUTF8(c.text));
        if (info->kind == CAnalysisParameterInfo::Int)
            EXPECT_EQ(p.*info->intMember, static_cast<int>(c.expected));
        else
            EXPECT_DOUBLE_EQ(p.*info->doubleMember, c.expected);
    }
    // A design file's numbers read as strtod and atoi read them.
    for (const pelmar::test::NumberTextCase& c : pelmar::test::NumberTextCases()) {
        SCOPED_TRACE(c.text);
        CAnalysisParameters p = Defaults();
        // The same text goes to a Double entry and an Int entry; each must keep the prefix its own
        // reader takes.
        FindAnalysisParameter("mTSTOP")->Parse(p, wxString::FromUTF8(c.text));
        FindAnalysisParameter("mNF")->Parse(p, wxString::FromUTF8(c.text));
        // Exact equality: the double must be the one strtod produces, with no rounding of its own.
        EXPECT_EQ(p.mTSTOP, c.prefix);
        EXPECT_EQ(p.mNF, c.integerPrefix);
    }
    CAnalysisParameters p = Defaults();
    // Text entries keep the decoded UTF-8 string as is, spaces and Cyrillic letters included.
    FindAnalysisParameter("mEDIT5tr")->Parse(p, wxString::FromUTF8("  v(вых) "));
    EXPECT_EQ(p.mEDIT5tr, wxString::FromUTF8("  v(вых) "));
}

TEST(AnalysisParameters, EveryDoubleSurvivesItsTextForm)
{
    // 13 significant digits: values the dialogs produce come back exactly
    // when they have no more digits than that.
    CAnalysisParameters p = Defaults();
    for (const auto& info : AnalysisParameterTable()) {
        if (info.kind != CAnalysisParameterInfo::Double)
            continue;
        const double before = p.*info.doubleMember;
        // q is default-constructed without defaults, so the value it ends up with can only come
        // from Parse.
        CAnalysisParameters q;
        info.Parse(q, info.Format(p));
        // Thirteen significant digits keep the relative error within 5e-13; a zero must come back
        // exactly.
        EXPECT_NEAR(q.*info.doubleMember, before, std::fabs(before) * 5e-13) << info.name;
    }
}

}  // namespace
