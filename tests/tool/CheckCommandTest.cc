// zqpartutils check over small catalogues, each consistent but for the one
// fault it shows: what is reported on standard output, as an error or a
// note, and the exit status that follows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::Eq;
using ::testing::IsEmpty;
using ::testing::Matcher;

// hbar / width is 1 ns exactly for this width in MeV.
const std::string piPlus =
    "particle pi+ encoding=211 type=meson mass=139.57 charge=1 lifetime=26.03 anti=-211\n";
// The mirror image of pi+: equal mass and lifetime, opposite charge, and each one's `anti` naming
// the other's encoding. The checks on a pair compare just these, and leaving this line out brings
// a note that -211 belongs to no particle.
const std::string piMinus =
    "particle pi- encoding=-211 type=meson mass=139.57 charge=-1 lifetime=26.03 anti=211\n";
// The neutrino's charge and mass are left out and so are 0. The decay of pi+ then balances, with
// charge 1 going to 1 + 0 and 105.66 MeV of daughters below the parent's 139.57 MeV. Both spins
// agree with what the codes give, so these lines add no report of their own.
const std::string leptons =
    "particle mu+ encoding=-13 type=lepton mass=105.66 charge=1 2J=1\n"
    "particle nu_mu encoding=14 type=lepton 2J=1\n";
// The ratio is 0.0001 short of 1, well within the tolerance of 0.01.
const std::string pionDecay = "decay pi+ br=0.9999 daughters=mu+,nu_mu\n";
// The base that must give no report at all. The cases put the same parts together with one of them
// replaced, so that what is reported can be put down to the replacement.
const std::string consistent = piPlus + piMinus + leptons + pionDecay;

// The expected output is a matcher, so that a case can ask for silence as well as for exact text.
// Reports go to standard output and the summary to standard error. The status follows the errors
// alone: a case with notes and no error expects 0.
struct CheckCase {
  const char* description;
  std::string catalogue;
  int status;
  Matcher<std::string> out;
  std::string summary;
};

// GoogleTest finds this function through the type of its argument and uses it in place of a dump
// of the structure.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.description; }

// Ratios of 0.5 and 0.491 sum to 0.991, which is 0.009 off and passes, while 0.9 does not. The
// width 6.582119569e-13 MeV stands for a lifetime of 1 ns, so 1.00001 ns is a relative difference
// of 1e-05 and already an error. NaN needs checks of its own because a comparison such as "below
// 0" is false for it. A difference within a pair is told once, under the first particle. Whole
// outputs are compared, so the order of the reports counts too.
const CheckCase checkCases[] = {
    {"a consistent catalogue", consistent, 0, IsEmpty(), "0 errors, 0 notes"},
    {"branching ratios within 0.01 of 1",
     piPlus + piMinus + leptons + "decay pi+ br=0.5 daughters=mu+,nu_mu\n" +
         "decay pi+ br=0.491 daughters=mu+,nu_mu\n",
     0, IsEmpty(), "0 errors, 0 notes"},
    {"branching ratios that do not sum to 1",
     piPlus + piMinus + leptons + "decay pi+ br=0.9 daughters=mu+,nu_mu\n", 1,
     Eq("error: pi+: branching ratios sum to 0.9 in 1 channel, not 1 within 0.01\n"),
     "1 error, 0 notes"},
    {"a channel that does not conserve charge",
     piPlus + piMinus + leptons + "decay pi+ br=1 daughters=nu_mu,nu_mu\n", 1,
     Eq("error: pi+: channel 0 (pi+ -> nu_mu nu_mu) does not conserve charge: 1 -> 0\n"),
     "1 error, 0 notes"},
    {"a daughter that the catalogue does not hold",
     piPlus + piMinus + leptons + "decay pi+ br=1 daughters=mu+,nu_x\n", 1,
     Eq("error: pi+: channel 0 (pi+ -> mu+ nu_x): daughter 'nu_x' is not in the catalogue\n"),
     "1 error, 0 notes"},
    {"daughters heavier than the parent",
     piPlus + piMinus + "particle mu+ encoding=-13 type=lepton mass=140 charge=1 2J=1\n" +
         "particle nu_mu encoding=14 type=lepton 2J=1\n" + pionDecay,
     1,
     Eq("error: pi+: channel 0 (pi+ -> mu+ nu_mu): the daughters' masses add up to 140 MeV, more "
        "than the parent's 139.57 MeV and its width 0 MeV\n"),
     "1 error, 0 notes"},
    {"daughters heavier than the parent within its width",
     "particle pi+ encoding=211 type=meson mass=139.57 width=6.582119569e-13 lifetime=1 charge=1\n"
     "particle mu+ encoding=-13 type=lepton mass=105.66 charge=1 2J=1\n"
     "particle nu_mu encoding=14 type=lepton mass=33.91 2J=1\n" +
         pionDecay,
     0, IsEmpty(), "0 errors, 0 notes"},
    {"a table that the catalogue marks partial is a note",
     "particle pi+ encoding=211 type=meson mass=139.57 charge=1 lifetime=26.03 anti=-211 "
     "decays=partial\n" +
         piMinus + leptons + "decay pi+ br=0.9 daughters=mu+,nu_mu\n",
     0,
     Eq("note: pi+: branching ratios sum to 0.9 in 1 channel; the catalogue marks this table "
        "partial\n"),
     "0 errors, 1 note"},
    {"a width and a lifetime that disagree",
     "particle pi+ encoding=211 type=meson mass=139.57 width=6.582119569e-13 lifetime=1.00001 "
     "charge=1\n" +
         leptons + pionDecay,
     1,
     Eq("error: pi+: width 6.582119569e-13 MeV and lifetime 1.00001 ns disagree: hbar / width is "
        "1 ns (relative difference 1e-05)\n"),
     "1 error, 0 notes"},
    {"a width without a lifetime is a note",
     "particle pi+ encoding=211 type=meson mass=139.57 width=6.582119569e-13 charge=1\n" +
         leptons + pionDecay,
     0, Eq("note: pi+: width 6.582119569e-13 MeV but no lifetime (hbar / width is 1 ns)\n"),
     "0 errors, 1 note"},
    {"an anti-particle of another mass",
     piPlus + "particle pi- encoding=-211 type=meson mass=139.6 charge=-1 lifetime=26.03 anti=211\n" +
         leptons + pionDecay,
     1, Eq("error: pi+: mass 139.57 MeV and its anti-particle pi-'s 139.6 MeV differ\n"),
     "1 error, 0 notes"},
    {"an anti-particle of another lifetime and the same charge",
     piPlus + "particle pi- encoding=-211 type=meson mass=139.57 charge=1 lifetime=26 anti=211\n" +
         leptons + pionDecay,
     1,
     Eq("error: pi+: lifetime 26.03 ns and its anti-particle pi-'s 26 ns differ\n"
        "error: pi+: charge 1 and its anti-particle pi-'s 1 are not opposite\n"
        "error: pi-: charge 1 but its PDG code -211 gives -1\n"),
     "3 errors, 0 notes"},
    {"an anti-particle that the catalogue does not hold is a note",
     piPlus + leptons + pionDecay, 0,
     Eq("note: pi+: its anti-particle's encoding -211 belongs to no particle of the catalogue\n"),
     "0 errors, 1 note"},
    {"values below 0 and a ratio above 1",
     "particle pi+ encoding=211 type=meson mass=-139.57 width=-2 charge=1 lifetime=-1\n" +
         leptons + "decay pi+ br=1.692 daughters=mu+,nu_mu\ndecay pi+ br=-0.6931 daughters=mu+,nu_mu\n",
     1,
     Eq("error: pi+: mass -139.57 MeV is below 0\n"
        "error: pi+: width -2 MeV is below 0\n"
        "error: pi+: lifetime -1 ns is below 0\n"
        "error: pi+: channel 0 (pi+ -> mu+ nu_mu): branching ratio 1.692 is above 1\n"
        "error: pi+: channel 1 (pi+ -> mu+ nu_mu): branching ratio -0.6931 is below 0\n"
        "error: pi+: channel 0 (pi+ -> mu+ nu_mu): the daughters' masses add up to 105.66 MeV, "
        "more than the parent's -139.57 MeV and its width -2 MeV\n"
        "error: pi+: channel 1 (pi+ -> mu+ nu_mu): the daughters' masses add up to 105.66 MeV, "
        "more than the parent's -139.57 MeV and its width -2 MeV\n"),
     "7 errors, 0 notes"},
    {"a width below 0 beside its lifetime, on both of a pair",
     "particle D++ encoding=2224 type=baryon mass=1232 width=-117 charge=2 2J=3 "
     "lifetime=5.6257432e-15 anti=-2224\n"
     "particle D-- encoding=-2224 type=baryon mass=1232 width=-117 charge=-2 2J=3 "
     "lifetime=5.6257432e-15 anti=2224\n",
     1,
     Eq("error: D++: width -117 MeV is below 0\n"
        "error: D++: width -117 MeV and lifetime 5.6257432e-15 ns disagree in sign\n"
        "error: D--: width -117 MeV is below 0\n"
        "error: D--: width -117 MeV and lifetime 5.6257432e-15 ns disagree in sign\n"),
     "4 errors, 0 notes"},
    {"NaN in any value",
     "particle pi+ encoding=211 type=meson mass=nan width=nan charge=nan mu=nan lifetime=nan "
     "anti=-211\n"
     "particle pi- encoding=-211 type=meson mass=139.57 charge=nan lifetime=26.03 anti=211\n" +
         leptons + "decay pi+ br=nan daughters=mu+,nu_mu\ndecay pi- br=1 daughters=pi-\n",
     1,
     Eq("error: pi+: mass is NaN\n"
        "error: pi+: width is NaN\n"
        "error: pi+: lifetime is NaN\n"
        "error: pi+: charge is NaN\n"
        "error: pi+: magnetic moment is NaN\n"
        "error: pi+: channel 0 (pi+ -> mu+ nu_mu): branching ratio is NaN\n"
        "error: pi+: channel 0 (pi+ -> mu+ nu_mu) does not conserve charge: nan -> 1\n"
        "error: pi+: mass nan MeV and its anti-particle pi-'s 139.57 MeV differ\n"
        "error: pi+: width nan MeV and its anti-particle pi-'s 0 MeV differ\n"
        "error: pi+: lifetime nan ns and its anti-particle pi-'s 26.03 ns differ\n"
        "error: pi+: charge nan and its anti-particle pi-'s nan are not opposite\n"
        "error: pi-: charge is NaN\n"
        "error: pi-: channel 0 (pi- -> pi-) does not conserve charge: nan -> nan\n"),
     "13 errors, 0 notes"},
    {"an encoding that two particles share",
     consistent + "particle pion encoding=211 type=meson mass=139.57 charge=1 lifetime=26.03\n", 1,
     Eq("error: pi+: encoding 211 is shared by pi+, pion\n"), "1 error, 0 notes"},
};

// Fixtures of the checks against the PDG codes.
const std::string kPlus =
    "particle K+ encoding=321 type=meson mass=493.677 charge=1 quarks=0,1,0,0,0,0 "
    "antiquarks=0,0,1,0,0,0\n";
// The six counts stand for d, u, s and then the heavier quarks: 1,2 is one d and two u, which the
// messages print as "d u u". Their charges, -1/3 and twice +2/3, add up to the 1 given here.
const std::string proton =
    "particle p encoding=2212 type=baryon mass=938.272 charge=1 2J=1 quarks=1,2,0,0,0,0\n";
// Without a quarks key the counts are all 0, which agrees with a lepton's code, and without an
// anti key no anti-particle is looked for. The electron can therefore stand alone in a catalogue.
const std::string electron = "particle e- encoding=11 type=lepton mass=0.511 charge=-1 2J=1\n";

// Particles that agree with their PDG codes but for the one disagreement
// that each case shows.
const CheckCase codeCases[] = {
    {"particles that agree with their codes", kPlus + proton + electron, 0, IsEmpty(),
     "0 errors, 0 notes"},
    {"a charge other than the code's",
     "particle p encoding=2212 type=baryon mass=938.272 charge=-1 2J=1 quarks=1,2,0,0,0,0\n", 1,
     Eq("error: p: charge -1 but its PDG code 2212 gives +1\n"), "1 error, 0 notes"},
    {"a spin other than the code's",
     "particle e- encoding=11 type=lepton mass=0.511 charge=-1 2J=3\n", 1,
     Eq("error: e-: 2J = 3 but its PDG code 11 gives J 1/2 (2J = 1)\n"), "1 error, 0 notes"},
    {"a type of another kind",
     "particle p encoding=2212 type=meson mass=938.272 charge=1 2J=1 quarks=1,2,0,0,0,0\n", 1,
     Eq("error: p: type 'meson' but its PDG code 2212 is of kind baryon, hadron, not meson\n"),
     "1 error, 0 notes"},
    {"a boson whose code is no gauge boson", "particle X encoding=13 type=boson charge=-1 2J=1\n",
     1,
     Eq("error: X: type 'boson' but its PDG code 13 is of kind lepton, sm_lepton, not "
        "gauge_boson_or_higgs\n"),
     "1 error, 0 notes"},
    {"a type that stands for no kind is not checked",
     "particle e- encoding=11 type=fermion mass=0.511 charge=-1 2J=1\n", 0, IsEmpty(),
     "0 errors, 0 notes"},
    {"quark counts other than the code's",
     "particle K+ encoding=321 type=meson mass=493.677 charge=1 quarks=0,0,1,0,0,0 "
     "antiquarks=0,1,0,0,0,0\n",
     1, Eq("error: K+: quark content s anti-u but its PDG code 321 gives u anti-s\n"),
     "1 error, 0 notes"},
    {"an anti-quark too many",
     "particle p encoding=2212 type=baryon mass=938.272 charge=1 2J=1 quarks=1,2,0,0,0,0 "
     "antiquarks=0,0,1,0,0,0\n",
     1, Eq("error: p: quark content d u u anti-s but its PDG code 2212 gives d u u\n"),
     "1 error, 0 notes"},
    {"a count far beyond any hadron's, told as a number",
     "particle e- encoding=11 type=lepton mass=0.511 charge=-1 2J=1 quarks=2000000000,0,0,0,0,0\n",
     1, Eq("error: e-: quark content 2000000000 d but its PDG code 11 gives no quarks\n"),
     "1 error, 0 notes"},
    {"a lepton with quarks",
     "particle e- encoding=11 type=lepton mass=0.511 charge=-1 2J=1 quarks=1,0,0,0,0,0\n", 1,
     Eq("error: e-: quark content d but its PDG code 11 gives no quarks\n"), "1 error, 0 notes"},
    {"a mixed state given one of its contents is a note",
     "particle K0S encoding=310 type=meson mass=497.6 quarks=0,0,1,0,0,0 antiquarks=1,0,0,0,0,0 "
     "anti=310\n",
     0,
     Eq("note: K0S: quark content s anti-d is one part of a mixed state: its PDG code 310 stands "
        "for a mixture of d anti-s and s anti-d\n"),
     "0 errors, 1 note"},
    {"a mixed state given a content it does not mix",
     "particle pi0 encoding=111 type=meson mass=134.98 quarks=0,0,1,0,0,0 antiquarks=0,0,1,0,0,0 "
     "anti=111\n",
     1,
     Eq("error: pi0: quark content s anti-s but its PDG code 111 stands for a mixture of d "
        "anti-d and u anti-u\n"),
     "1 error, 0 notes"},
    {"no quark content given is not checked",
     "particle K+ encoding=321 type=meson mass=493.677 charge=1\n", 0, IsEmpty(),
     "0 errors, 0 notes"},
    {"an anti-particle code other than minus the code",
     "particle K+ encoding=321 type=meson mass=493.677 charge=1 quarks=0,1,0,0,0,0 "
     "antiquarks=0,0,1,0,0,0 anti=-311\n",
     1,
     Eq("note: K+: its anti-particle's encoding -311 belongs to no particle of the catalogue\n"
        "error: K+: anti-particle encoding -311 but its PDG code 321 has the distinct "
        "anti-particle -321\n"),
     "1 error, 1 note"},
    {"a self-conjugate code given another anti-particle",
     "particle gamma encoding=22 type=boson 2J=2 anti=-22\n", 1,
     Eq("note: gamma: its anti-particle's encoding -22 belongs to no particle of the catalogue\n"
        "error: gamma: anti-particle encoding -22 but its PDG code 22 is its own "
        "anti-particle\n"),
     "1 error, 1 note"},
    {"an invalid code is an error", "particle X encoding=123 type=meson\n", 1,
     Eq("error: X: encoding 123 is not a valid code of the PDG numbering scheme\n"),
     "1 error, 0 notes"},
    {"code 0 is a note", "particle geantino encoding=0 type=meson\n", 0,
     Eq("note: geantino: encoding 0 is no PDG code: charge, spin, type, quarks and anti-particle "
        "are not checked against the numbering scheme\n"),
     "0 errors, 1 note"},
    {"a nucleus against its nucleons",
     "particle deuteron encoding=1000010020 type=nucleus mass=1875.6 charge=1 2J=2 "
     "quarks=3,3,0,0,0,0\n"
     "particle triton encoding=1000010030 type=nucleus mass=2808.9 charge=1 2J=1 "
     "quarks=4,5,0,0,0,0\n",
     1,
     Eq("error: triton: quark content d d d d u u u u u but its PDG code 1000010030 gives d d d "
        "d d u u u u\n"),
     "1 error, 0 notes"},
};

// One fixture for both tables of cases. It has no state of its own, since each test writes its
// catalogue to a new directory and starts the tool on it.
class CheckCommandTest : public ::testing::TestWithParam<CheckCase> {};

// Takes a case through the tool as a user would run it and looks at the three things a caller can
// see: the status, standard output and standard error. The two streams are checked apart, so a
// report sent to the wrong one is a failure.
TEST_P(CheckCommandTest, ReportsEachFaultOnceAndFailsOnErrors) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "checked.cat", GetParam().catalogue);

  // The catalogue is given by its bare name, which works because the run is handed the directory
  // where the file was just written.
  const zqtest::ToolRun run =
      zqtest::RunTool({"--catalogue", "checked.cat", "check"}, directory.path());

  // Adds the tool's standard error to a failure, where the cause stands if the catalogue could not
  // be loaded at all.
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_THAT(run.out, GetParam().out);
  // Only the end is compared, so the test does not fix what the tool writes before the counts. The
  // leading ": " keeps "1 error" from matching the end of "11 errors".
  EXPECT_THAT(run.err, testing::EndsWith(": " + GetParam().summary + "\n"));
}

// The two instantiations need different prefixes, since the prefix is part of the test names and
// GoogleTest requires it to be unique within a suite.
INSTANTIATE_TEST_SUITE_P(Tool, CheckCommandTest, ::testing::ValuesIn(checkCases),
                         zqtest::NamedByDescription());
INSTANTIATE_TEST_SUITE_P(Codes, CheckCommandTest, ::testing::ValuesIn(codeCases),
                         zqtest::NamedByDescription());

// An edit that breaks what the catalogue held together is found after the
// retrieval that applied it.
TEST(CheckAfterRetrieveTest, FindsAWidthEditedWhileTheLifetimeStays) {
  zqtest::TemporaryDirectory directory;
  // Width and lifetime agree at the start: hbar divided by this width is 1 ns.
  zqtest::WriteFile(directory.path() / "checked.cat",
                    "particle pi+ encoding=211 type=meson mass=139.57 width=6.582119569e-13 "
                    "lifetime=1 charge=1\n");
  // Shows that the catalogue passes before the edit, so the error at the end can only come from
  // what was changed. The ASSERTs stop the test here if a step it builds on fails.
  ASSERT_EQ(zqtest::RunTool({"--catalogue", "checked.cat", "check"}, directory.path()).status, 0);
  // Writes the particles as text files under "out", one of which is edited below and read back by
  // the last run.
  ASSERT_EQ(zqtest::RunTool({"--catalogue", "checked.cat", "text", "out"}, directory.path()).status,
            0);
  const std::string file = zqtest::ReadFile(directory.path() / "out" / "pi+.txt");
  // The text file gives the width in GeV with eight significant digits, so 6.582119569e-13 MeV
  // appears as 6.5821196e-16. The spaces on both sides make sure that a whole field is matched.
  const std::string width = " 6.5821196e-16 ";
  // Must hold before the replacement: with no match, the position would be npos, and adding the
  // width's length to it would wrap round to a small offset and garble the file.
  ASSERT_NE(file.find(width), std::string::npos) << file;
  // Replaces this one field and keeps the rest of the file. The new text is as long as the old, so
  // what follows keeps its column.
  zqtest::WriteFile(directory.path() / "out" / "pi+.txt",
                    file.substr(0, file.find(width)) + " 1.0000000e-15 " +
                        file.substr(file.find(width) + width.size()));

  // The catalogue file itself is unchanged; the new width comes in through the retrieval from
  // "out", and the check runs on the result.
  const zqtest::ToolRun run =
      zqtest::RunTool({"--catalogue", "checked.cat", "--retrieve", "out", "check"}, directory.path());

  EXPECT_EQ(run.status, 1);
  // The edited 1.0000000e-15 GeV is 1e-12 MeV, for which hbar / width is 0.658212 ns. The lifetime
  // is still 1 ns, and (1 - 0.658212) / 0.658212 gives the 0.52 of the message.
  EXPECT_EQ(run.out,
            "error: pi+: width 1e-12 MeV and lifetime 1 ns disagree: hbar / width is "
            "0.658212 ns (relative difference 0.52)\n");
}

}  // namespace
