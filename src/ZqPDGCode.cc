/*
 * Decodes an integer particle code once, in the constructor, into kinds, charge, spins and quark
 * content, which the query methods then only report. Decode picks a branch from the size and
 * leading digits of the magnitude, and a branch that returns without setting valid has refused the
 * code. Contents are worked out for the positive code and swapped to the anti-particle at the end,
 * while SetSigned applies the sign to the charge straight away. Charges are held in thirds and
 * spins as 2X+1, so that both stay integers; a Q-ball's charge in tenths is held separately.
 */
#include "ZqPDGCode.hh"

#include <algorithm>
#include <cctype>

namespace {

// Three times the charge of quark number 1 to 8 (d u s c b t b' t').
int QuarkThreeCharge(int quark) { return quark % 2 == 1 ? -1 : 2; }

// Numbers above flavourCount pass here and have a charge, but no flavour bit or count; callers
// therefore test against flavourCount before they index the counts.
bool IsQuarkNumber(int digit) { return digit >= 1 && digit <= 8; }

// What the scheme says of a fundamental code 1-100, and of the particle
// whose code the last two digits of a SUSY, excited or Kaluza-Klein code
// give.
struct Fundamental {
  // Stays false for a number without an entry, which makes DecodeFundamental refuse the code.
  bool defined = false;
  // Both optionals are empty where the scheme does not tell the value; jSpin is 2J+1.
  std::optional<int> threeCharge;
  std::optional<int> jSpin;
  // Distinct anti-particle: 1 yes, 0 no (its own), -1 not told.
  int distinct = -1;
};

// Describes the positive code. For 11 the result is charge -3 thirds, jSpin 2 (spin 1/2) and a
// distinct anti-particle.
Fundamental FundamentalOf(int id) {
  if (id >= 1 && id <= 8) return {true, QuarkThreeCharge(id), 2, 1};
  if (id >= 11 && id <= 18) return {true, id % 2 == 1 ? -3 : 0, 2, 1};
  switch (id) {
    case 21:
    case 22:
    case 23:
    case 32:
    case 33:
      return {true, 0, 3, 0};
    case 24:
    case 34:
      return {true, 3, 3, 1};
    case 25:
    case 35:
    case 36:
      return {true, 0, 1, 0};
    case 37:
      return {true, 3, 1, 1};
    case 39:
      return {true, 0, 5, 0};
    case 41:
      return {true, 0, std::nullopt, 1};
    case 42:
      return {true, -1, std::nullopt, 1};
    default:
      break;
  }
  // The -1 leaves open whether there is an anti-particle, so a negative code in this range is
  // accepted too: only 0 makes callers refuse it.
  if (id >= 51 && id <= 60) return {true, 0, std::nullopt, -1};
  if (id >= 81 && id <= 100) return {true, std::nullopt, std::nullopt, -1};
  return {};
}

// Indexed by Kind, so the entries must keep the order of the enumerators, here and in kindTexts.
// KindOfWord searches these words, so changing one changes what it accepts.
constexpr std::string_view kindWords[ZqPDGCode::kindCount] = {
    "quark",
    "sm_quark",
    "lepton",
    "sm_lepton",
    "meson",
    "baryon",
    "hadron",
    "diquark",
    "nucleus",
    "pentaquark",
    "gauge_boson_or_higgs",
    "sm_gauge_boson_or_higgs",
    "generator_specific",
    "special_particle",
    "SUSY",
    "Rhadron",
    "Qball",
    "dyon",
    "technicolor",
    "excited_quark_or_lepton",
};

// The same kinds as a reader names them in a sentence.
constexpr std::string_view kindTexts[ZqPDGCode::kindCount] = {
    "quark",
    "SM quark",
    "lepton",
    "SM lepton",
    "meson",
    "baryon",
    "hadron",
    "diquark",
    "nucleus",
    "pentaquark",
    "gauge boson or Higgs",
    "SM gauge boson or Higgs",
    "generator-specific",
    "special particle",
    "SUSY",
    "R-hadron",
    "Q-ball",
    "dyon",
    "technicolor",
    "excited quark or lepton",
};

// Indexed by quark number minus 1, the same offset as the flavour bits and the QuarkCounts arrays.
constexpr std::string_view flavourLetters[ZqPDGCode::flavourCount] = {"d", "u", "s", "c", "b", "t"};

// Whole charges lose the denominator: 2 gives "+2/3", -3 gives "-1" and 0 gives "0" without a
// sign.
std::string ThirdsText(int threeCharge) {
  const std::string sign = threeCharge > 0 ? "+" : threeCharge < 0 ? "-" : "";
  const int magnitude = threeCharge < 0 ? -threeCharge : threeCharge;
  if (magnitude % 3 == 0) return sign + std::to_string(magnitude / 3);
  return sign + std::to_string(magnitude) + "/3";
}

// 2X+1 as X: 2 is "1/2".
std::string SpinText(int twoXPlusOne) {
  // An odd doubled spin is a half-integer: 4 gives 3 and so "3/2", while 3 gives 2 and so "1".
  const int doubled = twoXPlusOne - 1;
  if (doubled % 2 == 0) return std::to_string(doubled / 2);
  return std::to_string(doubled) + "/2";
}

// Five d quarks still read "d d d d d"; six read "6 d".
constexpr int maxShownOneByOne = 5;

// Lists the quarks first and the anti-quarks after them, each in flavour order. Counts of zero or
// less are skipped, so the result is empty when nothing is held, which Description words as "no
// quarks".
std::string ContentText(const ZqPDGCode::QuarkCounts& counts) {
  std::string text;
  for (int anti = 0; anti < 2; ++anti) {
    for (int flavour = 0; flavour < ZqPDGCode::flavourCount; ++flavour) {
      const int count = anti ? counts.antiquarks[flavour] : counts.quarks[flavour];
      if (count <= 0) continue;
      // A hadron's few quarks read best one by one ("d u u"); a nucleus's
      // hundreds, or a catalogue's count of any size, as a number, so that
      // the text stays short whatever the count.
      const int shownOneByOne = count <= maxShownOneByOne ? count : 1;
      for (int i = 0; i < shownOneByOne; ++i) {
        if (!text.empty()) text += ' ';
        if (count > maxShownOneByOne) text += std::to_string(count) + ' ';
        if (anti) text += "anti-";
        text += flavourLetters[flavour];
      }
    }
  }
  return text;
}

}  // namespace

// The magnitude is widened before it is negated, because the lowest int has no positive
// counterpart in int.
ZqPDGCode::ZqPDGCode(int code)
    : code(code), magnitude(code < 0 ? -static_cast<long long>(code) : code) {
  Decode();
  if (!valid) {
    // A branch may have set some fields before it refused the code, so everything is cleared and
    // no query can report a leftover.
    Invalidate();
    return;
  }
  // The branches fill in the content of the positive code: 321 is u anti-s, so -321 becomes s
  // anti-u here. The charge must not be turned again, since SetSigned has already seen the sign.
  if (code < 0) {
    if (counts) std::swap(counts->quarks, counts->antiquarks);
    for (int i = 0; i < mixtureSize; ++i) std::swap(mixture[i].quarks, mixture[i].antiquarks);
  }
}

// Positions count from the right, starting at 1: for 321, Digit(1) is 1 and Digit(3) is 3. A
// position beyond the code's length gives 0, which lets short codes be tested like long ones.
int ZqPDGCode::Digit(int position) const {
  long long rest = magnitude;
  for (int i = 1; i < position; ++i) rest /= 10;
  return static_cast<int>(rest % 10);
}

// A field added to the decoded state must be cleared here as well. The code itself is kept, as
// Description still prints it for an invalid code.
void ZqPDGCode::Invalidate() {
  valid = false;
  kinds = 0;
  flavours = 0;
  threeCharge.reset();
  qBallCharge.reset();
  jSpin.reset();
  sSpin.reset();
  lSpin.reset();
  counts.reset();
  mixtureSize = 0;
  fundamentalAnti = false;
  distinctAnti.reset();
  massNumber.reset();
  atomicNumber.reset();
  isomerLevel.reset();
  strangeQuarks.reset();
  specialName = nullptr;
}

// One bit per kind, since a code can have several: 2 is both a quark and an SM quark.
void ZqPDGCode::SetKind(Kind kind) { kinds |= 1u << kind; }

// Numbers without a bit are ignored, so callers may pass any quark number, and setting a flavour
// twice changes nothing.
void ZqPDGCode::SetFlavour(int quarkNumber) {
  if (quarkNumber >= 1 && quarkNumber <= flavourCount) flavours |= 1u << (quarkNumber - 1);
}

// Takes the charge of the positive code: 11 passes -3, which is stored as it is for code 11 and as
// +3 for code -11.
void ZqPDGCode::SetSigned(int threeChargeOfPositive) {
  threeCharge = code < 0 ? -threeChargeOfPositive : threeChargeOfPositive;
}

// The quark numbers index the counts unchecked, so they must lie within 1 to flavourCount, apart
// from the 0 that means none.
void ZqPDGCode::SetMixture(int first, int second, int third) {
  // Each a quark number whose q anti-q content the state mixes, 0 for none;
  // a pair such as d and s (first < 0) stands for d anti-s and s anti-d.
  mixtureSize = 0;
  if (first < 0) {
    const int a = -first, b = second;
    mixture[0] = {};
    mixture[0].quarks[a - 1] = 1;
    mixture[0].antiquarks[b - 1] = 1;
    mixture[1] = {};
    mixture[1].quarks[b - 1] = 1;
    mixture[1].antiquarks[a - 1] = 1;
    mixtureSize = 2;
    return;
  }
  // Zeros are skipped, so (1, 2, 0) leaves mixtureSize at 2, with d anti-d and u anti-u.
  for (const int quark : {first, second, third}) {
    if (quark == 0) continue;
    mixture[mixtureSize] = {};
    mixture[mixtureSize].quarks[quark - 1] = 1;
    mixture[mixtureSize].antiquarks[quark - 1] = 1;
    ++mixtureSize;
  }
}

// Each range of magnitudes has its own layout, so the tests run from the largest down. Returning
// early without setting valid is how a code is refused.
void ZqPDGCode::Decode() {
  if (magnitude == 0) return;
  if (magnitude >= 1000000000LL) {
    // Ten digits must begin with 10 to be a nucleus; the digits after that are read by
    // DecodeNucleus.
    if (Digit(10) == 1 && Digit(9) == 0) DecodeNucleus(magnitude);
    return;
  }
  if (magnitude >= 100000000LL) return;
  if (magnitude >= 10000000LL) {
    // Q-ball 100XXXY0: charge XXX.Y.
    const int tenthCharge = static_cast<int>((magnitude / 10) % 10000);
    // For 10000150 tenthCharge is 15, a charge of 1.5. Zero charge is refused.
    if (Digit(8) != 1 || Digit(7) != 0 || Digit(6) != 0 || Digit(1) != 0 || tenthCharge == 0) {
      return;
    }
    valid = true;
    SetKind(qBall);
    qBallCharge = (code < 0 ? -tenthCharge : tenthCharge) / 10.0;
    // Thirds are set only when they are exact: a charge of 2.0 gives 6, but 1.5 would need 4.5
    // thirds, so threeCharge stays empty and ChargeText uses the tenths.
    if ((3 * tenthCharge) % 10 == 0) SetSigned(3 * tenthCharge / 10);
    distinctAnti = true;
    return;
  }
  const int value = static_cast<int>(magnitude);
  if (value <= 100) {
    DecodeFundamental(value);
    return;
  }
  // These codes do not follow the digit layout: 130 ends in 0, which DecodeMeson would refuse. A
  // true result ends decoding even when the code was refused for its sign.
  if (DecodeSpecialCode(value)) return;

  // The digits from the left are n, nr, nL, q1, q2, q3 and, for most hadrons, 2J+1 last. In
  // 100213, nr is 1, q2 is 2, q3 is 1 and the last digit 3 means J 1.
  const int n = Digit(7), nr = Digit(6), nL = Digit(5);
  const int q1 = Digit(4), q2 = Digit(3), q3 = Digit(2);
  const bool fundamentalForm = nL == 0 && q1 == 0 && q2 == 0;
  const int id = value % 100;
  switch (n) {
    case 0:
    case 9:
      // Must come before the pentaquark test, which would otherwise take these codes as well,
      // since their nr is not 0 either.
      if (n == 9 && nr == 9) {
        DecodeExotic();
        return;
      }
      if (n == 9 && nr != 0) {
        DecodePentaquark();
        return;
      }
      if (q1 == 0 && q2 == 0) return;
      if (q1 == 0) {
        // With a leading 9 the nL digit is not read as S and L, so such a meson gets J alone.
        DecodeMeson(q2, q3, n == 0);
      } else if (q3 == 0) {
        // A zero q3 after a non-zero q1 marks two quarks, as in 2101, and leaves no place for
        // excitations: n, nr and nL must all be 0.
        if (n == 0 && nr == 0 && nL == 0) DecodeDiquark(q1, q2);
      } else {
        DecodeBaryon(q1, q2, q3);
      }
      return;
    case 1:
    case 2:
      if (nr == 0 && fundamentalForm) {
        // Each number let through here has a charge in FundamentalOf, after 45 is looked up as 35;
        // the dereference of threeCharge below depends on that.
        const bool partner =
            (id >= 1 && id <= 6) || (id >= 11 && id <= 16) ||
            (n == 1 && ((id >= 21 && id <= 25) || id == 35 || id == 37 || id == 39 || id == 45));
        if (!partner) return;
        const Fundamental of = FundamentalOf(id == 45 ? 35 : id);
        // The partner of a particle that is its own anti-particle has no negative code: 1000022 is
        // accepted and -1000022 is refused.
        if (code < 0 && of.distinct == 0) return;
        valid = true;
        SetKind(susy);
        SetSigned(*of.threeCharge);
        // Partners of quarks and leptons have spin 0 (1), number 39 has spin 3/2 (4) and the
        // others have spin 1/2 (2).
        jSpin = id <= 16 ? 1 : id == 39 ? 4 : 2;
        fundamentalAnti = of.distinct == 1;
        distinctAnti = of.distinct == 1;
        return;
      }
      // Only codes with a non-zero digit above the last two get here with nr 0, for example
      // 1000612, and only under n 1 are they R-hadrons.
      if (n == 1 && nr == 0) DecodeRHadron();
      return;
    case 3:
      DecodeTechnicolor();
      return;
    case 4:
      if (nr == 0) {
        // Excited quarks and leptons.
        if (!fundamentalForm || !((id >= 1 && id <= 6) || (id >= 11 && id <= 16))) return;
        valid = true;
        SetKind(excitedQuarkOrLepton);
        // The charge is that of the ground state: 4000011 takes -3 from number 11.
        SetSigned(*FundamentalOf(id).threeCharge);
        fundamentalAnti = true;
        distinctAnti = true;
      } else if (nr == 1) {
        // Dyons 411XYZ0 and 412XYZ0: one unit of magnetic charge, XYZ units
        // of electric charge of the same sign (411) or the other (412).
        if ((nL != 1 && nL != 2) || Digit(1) != 0) return;
        // 4110010 gives electric 1 and so 3 thirds; 4120010 gives -3.
        const int electric = static_cast<int>((magnitude / 10) % 1000);
        valid = true;
        SetKind(dyon);
        SetSigned(3 * electric * (nL == 1 ? 1 : -1));
        distinctAnti = true;
      } else if (nr == 9) {
        // Five zeros after 49 name no state. Otherwise only a name is set, so the charge and spin
        // are reported as not given.
        if (value % 100000 == 0) return;
        valid = true;
        specialName = "hidden-valley state";
      }
      return;
    case 5:
    case 6: {
      // Kaluza-Klein excitations of the particle that the last two digits
      // name: n 5 for the first kind (left-handed fermions and bosons), n 6
      // for right-handed fermions; nr is the level.
      if (!fundamentalForm) return;
      const bool partner = (id >= 1 && id <= 6) || (id >= 11 && id <= 16) ||
                           (n == 5 && ((id >= 21 && id <= 25) || id == 39));
      if (!partner) return;
      // As above, the partner list admits only numbers with a known charge. No kind or spin is set
      // for these states; Description relies on specialName.
      const Fundamental of = FundamentalOf(id);
      if (code < 0 && of.distinct == 0) return;
      valid = true;
      specialName = "Kaluza-Klein excitation";
      SetSigned(*of.threeCharge);
      fundamentalAnti = of.distinct == 1;
      distinctAnti = of.distinct == 1;
      return;
    }
    default:
      return;
  }
}

// The range tests below lean on FundamentalOf having refused the gaps: 19 and 20, for instance,
// never reach the boson branch.
void ZqPDGCode::DecodeFundamental(int id) {
  const Fundamental of = FundamentalOf(id);
  if (!of.defined) return;
  if (code < 0 && of.distinct == 0) return;
  valid = true;
  if (id <= 8) {
    SetKind(quark);
    if (id <= 6) SetKind(smQuark);
  } else if (id <= 18) {
    SetKind(lepton);
    if (id <= 16) SetKind(smLepton);
  } else if (id <= 42) {
    SetKind(gaugeBosonOrHiggs);
    // Numbers up to 25 are the Standard Model ones; 39, 41 and 42 count as special particles
    // besides being listed with the bosons.
    if (id <= 25) SetKind(smGaugeBosonOrHiggs);
    if (id >= 39) SetKind(specialParticle);
  } else if (id <= 60) {
    SetKind(specialParticle);
    specialName = "dark matter or mediator";
  } else {
    SetKind(generatorSpecific);
  }
  if (of.threeCharge) SetSigned(*of.threeCharge);
  jSpin = of.jSpin;
  // When the scheme does not tell, distinctAnti stays empty and Description says nothing of an
  // anti-particle.
  if (of.distinct >= 0) distinctAnti = of.distinct == 1;
  fundamentalAnti = of.distinct == 1;
  if (id <= 6) {
    SetFlavour(id);
    counts = QuarkCounts{};
    counts->quarks[id - 1] = 1;
  } else if (id >= 11 && id <= 42) {
    // Present but empty counts state that there are no quarks, whereas absent counts mean that the
    // content is not known.
    counts = QuarkCounts{};
  }
}

// Takes the heavier flavour first and reads 2J+1 from the last digit. DecodeExotic also comes here
// for diffractive states, without spin.
void ZqPDGCode::DecodeMeson(int heavy, int light, bool withSpin) {
  const int nJ = Digit(1);
  // nJ 0 only for the diffractive states, which come here with it.
  const bool diffractive = Digit(7) == 9 && Digit(6) == 9;
  if (!IsQuarkNumber(heavy) || !IsQuarkNumber(light) || light > heavy) return;
  // A meson has integer J, so 2J+1 must be odd; this also refuses 0.
  if (diffractive ? nJ != 0 : nJ % 2 == 0) return;
  if (heavy == light && code < 0) return;
  valid = true;
  SetKind(meson);
  SetKind(hadron);
  // The positive code has the up-type heavier quark, or the down-type
  // heavier anti-quark (pi+ u anti-d, K+ u anti-s, B0 d anti-b).
  const bool upType = heavy % 2 == 0;
  const int quarkNumber = upType ? heavy : light;
  const int antiquarkNumber = upType ? light : heavy;
  // For 521 the quark is u and the anti-quark anti-b: 2 - (-1) gives 3 thirds, charge +1.
  SetSigned(QuarkThreeCharge(quarkNumber) - QuarkThreeCharge(antiquarkNumber));
  SetFlavour(heavy);
  SetFlavour(light);
  distinctAnti = heavy != light;
  // Light neutral states are not one pure pair: 111 mixes d and u, while 221 and 331 also mix in
  // s. From charm on, as in 441, the pair is recorded as counts.
  if (heavy == light && heavy <= 3) {
    if (heavy == 1) {
      SetMixture(1, 2, 0);
    } else {
      SetMixture(1, 2, 3);
    }
  } else if (heavy <= flavourCount) {
    counts = QuarkCounts{};
    counts->quarks[quarkNumber - 1] += 1;
    counts->antiquarks[antiquarkNumber - 1] += 1;
  }
  if (diffractive) {
    specialName = "diffractive state";
    return;
  }
  jSpin = nJ;
  if (!withSpin) return;
  const int j = (nJ - 1) / 2;
  const int nL = Digit(5);
  int s = -1, l = -1;
  // The nL digit tells apart the S and L that give the same J. For J 1, 213 has S 1 L 0, 10213 has
  // S 0 L 1, 20213 has S 1 L 1 and 30213 has S 1 L 2.
  switch (nL) {
    case 0:
      s = j == 0 ? 0 : 1;
      l = j == 0 ? 0 : j - 1;
      break;
    case 1:
      s = j == 0 ? 1 : 0;
      l = j == 0 ? 1 : j;
      break;
    case 2:
      if (j > 0) s = 1, l = j;
      break;
    case 3:
      if (j > 0) s = 1, l = j + 1;
      break;
    default:
      break;
  }
  // s is still -1 where nL has no meaning here, such as nL 2 with J 0 or nL above 3; the code
  // stays valid and only J is known.
  if (s >= 0) {
    sSpin = 2 * s + 1;
    lSpin = 2 * l + 1;
  }
}

void ZqPDGCode::DecodeBaryon(int first, int second, int third) {
  const int nJ = Digit(1);
  const bool diffractive = Digit(7) == 9 && Digit(6) == 9;
  if (!IsQuarkNumber(first) || !IsQuarkNumber(second) || !IsQuarkNumber(third)) return;
  // Three quarks make a half-integer J, so 2J+1 must be even and not 0; a diffractive state
  // carries 0 instead.
  if (diffractive ? nJ != 0 : (nJ == 0 || nJ % 2 == 1)) return;
  // The heaviest quark comes first; the states made of u and d alone use
  // every order of their digits to tell the N and Delta families apart.
  if (std::max({first, second, third}) > 2 && (first < second || first < third)) return;
  valid = true;
  SetKind(baryon);
  SetKind(hadron);
  // For 2212 this is 2 + 2 - 1, or 3 thirds: charge +1.
  SetSigned(QuarkThreeCharge(first) + QuarkThreeCharge(second) + QuarkThreeCharge(third));
  for (const int q : {first, second, third}) SetFlavour(q);
  distinctAnti = true;
  if (std::max({first, second, third}) <= flavourCount) {
    counts = QuarkCounts{};
    // Counts add up where the flavour bits do not: 2212 ends with two u and one d.
    for (const int q : {first, second, third}) counts->quarks[q - 1] += 1;
  }
  if (diffractive) {
    specialName = "diffractive state";
  } else {
    jSpin = nJ;
  }
}

void ZqPDGCode::DecodeDiquark(int first, int second) {
  const int nJ = Digit(1);
  if (!IsQuarkNumber(first) || !IsQuarkNumber(second) || second > first) return;
  // Two quarks of one flavour make no spin-0 diquark.
  if (nJ != 3 && !(nJ == 1 && first != second)) return;
  valid = true;
  SetKind(diquark);
  // Diquark 2101 has 2 - 1, or 1 third.
  SetSigned(QuarkThreeCharge(first) + QuarkThreeCharge(second));
  SetFlavour(first);
  SetFlavour(second);
  distinctAnti = true;
  jSpin = nJ;
  // The first quark has the larger number, so testing it covers the second too.
  if (first <= flavourCount) {
    counts = QuarkCounts{};
    counts->quarks[first - 1] += 1;
    counts->quarks[second - 1] += 1;
  }
}

// Reads 10LZZZAAAI from the right. For 1000020040 the isomer digit is 0, a is 4, z is 2 and
// lambdas is 0.
void ZqPDGCode::DecodeNucleus(long long value) {
  const int isomer = static_cast<int>(value % 10);
  const int a = static_cast<int>((value / 10) % 1000);
  const int z = static_cast<int>((value / 10000) % 1000);
  const int lambdas = static_cast<int>((value / 10000000) % 10);
  // A counts the Lambdas too, so this test also keeps the neutron number below from going
  // negative.
  if (a < 1 || z + lambdas > a) return;
  valid = true;
  SetKind(nucleus);
  SetSigned(3 * z);
  massNumber = a;
  atomicNumber = z;
  isomerLevel = isomer;
  strangeQuarks = lambdas;
  distinctAnti = true;
  // Protons uud, neutrons udd, Lambdas uds.
  const int neutrons = a - z - lambdas;
  counts = QuarkCounts{};
  // With z 1, a 3 and one Lambda there is one neutron: d is 1 + 2 + 1 = 4, u is 2 + 1 + 1 = 4 and
  // s is 1, nine quarks for three baryons.
  counts->quarks[down] = z + 2 * neutrons + lambdas;
  counts->quarks[up] = 2 * z + neutrons + lambdas;
  counts->quarks[strange] = lambdas;
  for (int flavour = 0; flavour < flavourCount; ++flavour) {
    if (counts->quarks[flavour] > 0) SetFlavour(flavour + 1);
  }
  // The proton and the neutron written as nuclei are still the baryons
  // they are, so that a selection of baryons or hadrons finds them under
  // either code.
  if (value == 1000010010 || value == 1000000010) {
    SetKind(baryon);
    SetKind(hadron);
    specialName = value == 1000010010 ? "the proton" : "the neutron";
  }
}

void ZqPDGCode::DecodePentaquark() {
  // 9 nr nL nq1 nq2 nq3 nJ: four quarks in falling order and an anti-quark.
  const int quarks[4] = {Digit(6), Digit(5), Digit(4), Digit(3)};
  const int antiquark = Digit(2);
  const int nJ = Digit(1);
  for (int i = 0; i < 4; ++i) {
    // Equal neighbours are allowed, but a rising pair is refused, so one content cannot be written
    // in several orders.
    if (!IsQuarkNumber(quarks[i]) || (i > 0 && quarks[i] > quarks[i - 1])) return;
  }
  if (!IsQuarkNumber(antiquark) || nJ == 0 || nJ % 2 == 1) return;
  valid = true;
  SetKind(pentaquark);
  SetKind(hadron);
  // For 9221132 the quarks are u u d d with anti-s: 1 + 2 + 2 - 1 - 1 gives 3 thirds.
  int three = -QuarkThreeCharge(antiquark);
  for (const int q : quarks) three += QuarkThreeCharge(q);
  SetSigned(three);
  for (const int q : quarks) SetFlavour(q);
  SetFlavour(antiquark);
  distinctAnti = true;
  jSpin = nJ;
  if (quarks[0] <= flavourCount && antiquark <= flavourCount) {
    counts = QuarkCounts{};
    for (const int q : quarks) counts->quarks[q - 1] += 1;
    counts->antiquarks[antiquark - 1] += 1;
  }
}

void ZqPDGCode::DecodeRHadron() {
  // 10 nL nq1 nq2 nq3 nJ: a gluino (9) with a gluon, a quark and an
  // anti-quark or three quarks, or a squark (the first digit that is not 0)
  // with an anti-quark or two quarks.
  const int a = Digit(5), b = Digit(4), c = Digit(3), d = Digit(2);
  const int nJ = Digit(1);
  if (nJ == 0) return;
  int three = 0;
  bool selfConjugate = false;
  // The gluino tests look for a 9 in a different place each time, and 9 is no quark number, so no
  // code fits two forms. 1000993 is the gluino with a gluon.
  if (a == 0 && b == 0 && c == 9 && d == 9) {
    selfConjugate = true;
  } else if (a == 0 && b == 9 && IsQuarkNumber(c) && IsQuarkNumber(d) && d <= c) {
    const bool upType = c % 2 == 0;
    three = QuarkThreeCharge(upType ? c : d) - QuarkThreeCharge(upType ? d : c);
    selfConjugate = c == d;
    SetFlavour(c);
    SetFlavour(d);
  } else if (a == 9 && IsQuarkNumber(b) && IsQuarkNumber(c) && IsQuarkNumber(d)) {
    three = QuarkThreeCharge(b) + QuarkThreeCharge(c) + QuarkThreeCharge(d);
    for (const int q : {b, c, d}) SetFlavour(q);
  } else if (a == 0 && b == 0 && c >= 1 && c <= 6 && IsQuarkNumber(d)) {
    // The squark counts with its quark's charge: 1000612 is 2 - (-1), or 3 thirds.
    three = QuarkThreeCharge(c) - QuarkThreeCharge(d);
    SetFlavour(c);
    SetFlavour(d);
  } else if (a == 0 && b >= 1 && b <= 6 && IsQuarkNumber(c) && IsQuarkNumber(d)) {
    three = QuarkThreeCharge(b) + QuarkThreeCharge(c) + QuarkThreeCharge(d);
    for (const int q : {b, c, d}) SetFlavour(q);
  } else {
    // Decoding fails here, so no flavour may remain marked.
    flavours = 0;
    return;
  }
  if (selfConjugate && code < 0) {
    flavours = 0;
    return;
  }
  // Only flavour bits are kept, not counts, so Description says which flavours the state holds.
  valid = true;
  SetKind(rHadron);
  SetKind(hadron);
  SetSigned(three);
  distinctAnti = !selfConjugate;
  jSpin = nJ;
}

void ZqPDGCode::DecodeTechnicolor() {
  // 3 nr 0 0 nq2 nq3 nJ: techni-mesons numbered as mesons, and the colour
  // octet vector 3100021 numbered as the gluon.
  const int nL = Digit(5), q1 = Digit(4), q2 = Digit(3), q3 = Digit(2), nJ = Digit(1);
  if (nL != 0 || q1 != 0) return;
  int three = 0;
  bool selfConjugate = false;
  // The last digits 21 are a particle number here rather than a quark digit and a spin, so this is
  // tested before the meson form.
  if (q2 == 0 && q3 == 2 && nJ == 1) {
    selfConjugate = true;
  } else if (IsQuarkNumber(q2) && IsQuarkNumber(q3) && q3 <= q2 && nJ % 2 == 1) {
    const bool upType = q2 % 2 == 0;
    // Same rule as in DecodeMeson: 3000211 is u anti-d, 2 - (-1) = 3 thirds.
    three = QuarkThreeCharge(upType ? q2 : q3) - QuarkThreeCharge(upType ? q3 : q2);
    selfConjugate = q2 == q3;
  } else {
    return;
  }
  if (selfConjugate && code < 0) return;
  valid = true;
  SetKind(technicolor);
  SetSigned(three);
  distinctAnti = !selfConjugate;
}

void ZqPDGCode::DecodeExotic() {
  // 99 nL nq1 nq2 nq3 nJ: right-handed neutrinos, W and Z and the doubly
  // charged Higgs bosons (99000xx), and the diffractive states 9900xx0
  // (mesons) and 9902xx0 (baryons).
  const int nL = Digit(5), q1 = Digit(4), q2 = Digit(3), q3 = Digit(2);
  if (nL != 0) return;
  // Without q1 and q2 the last two digits are a particle number; otherwise they belong to a
  // diffractive hadron and the last must be 0.
  if (q1 == 0 && q2 == 0) {
    const int id = static_cast<int>(magnitude % 100);
    bool distinct = true;
    switch (id) {
      case 12:
      case 14:
      case 16:
        SetKind(lepton);
        SetSigned(0);
        jSpin = 2;
        break;
      case 23:
        SetKind(gaugeBosonOrHiggs);
        SetSigned(0);
        jSpin = 3;
        distinct = false;
        break;
      case 24:
        SetKind(gaugeBosonOrHiggs);
        SetSigned(3);
        jSpin = 3;
        break;
      case 41:
      case 42:
        SetKind(gaugeBosonOrHiggs);
        // Six thirds are the two units of charge of these bosons.
        SetSigned(6);
        jSpin = 1;
        break;
      default:
        return;
    }
    if (!distinct && code < 0) {
      kinds = 0;
      return;
    }
    valid = true;
    distinctAnti = distinct;
    fundamentalAnti = distinct;
    counts = QuarkCounts{};
    return;
  }
  // 9900110 goes on as a meson with digits 1 and 1, 9902210 as a baryon with 2, 2 and 1.
  if (Digit(1) != 0) return;
  if (q1 == 0) {
    DecodeMeson(q2, q3, false);
  } else {
    DecodeBaryon(q1, q2, q3);
  }
}

// Returns true when the code belongs to this list, whether accepted or refused, and false when
// Decode should go on to read its digits.
bool ZqPDGCode::DecodeSpecialCode(int value) {
  static constexpr struct {
    int code;
    const char* name;
    int first, second;
  } eigenstates[] = {{130, "K0L", 1, 3}, {310, "K0S", 1, 3},    {150, "B0L", 1, 5},
                     {510, "B0H", 1, 5}, {350, "B(s)0L", 3, 5}, {530, "B(s)0H", 3, 5}};
  for (const auto& state : eigenstates) {
    if (state.code != value) continue;
    // Mixtures of a neutral meson and its anti-particle: their own
    // anti-particles.
    if (code < 0) return true;
    valid = true;
    specialName = state.name;
    SetKind(meson);
    SetKind(hadron);
    SetSigned(0);
    // The value 1 is 2X+1 for X = 0, so J, S and L are all zero.
    jSpin = sSpin = lSpin = 1;
    SetFlavour(state.first);
    SetFlavour(state.second);
    // The minus sign selects the form of SetMixture that pairs two flavours: 130 gives d anti-s
    // and s anti-d.
    SetMixture(-state.first, state.second, 0);
    distinctAnti = false;
    return true;
  }
  if (value == 110 || value == 990 || value == 9990) {
    // The reggeon, the pomeron and the odderon are their own anti-particles.
    if (code < 0) return true;
    valid = true;
    specialName = value == 110 ? "reggeon" : value == 990 ? "pomeron" : "odderon";
    SetKind(specialParticle);
    SetSigned(0);
    distinctAnti = false;
    return true;
  }
  if (value == 2110 || value == 2210) {
    valid = true;
    specialName = "old diffractive code";
    SetKind(baryon);
    SetKind(hadron);
    // 2210 stands for u u d and 2110 for u d d, hence 3 and 0 thirds. No spin is set, as the last
    // digit is 0.
    SetSigned(value == 2210 ? 3 : 0);
    SetFlavour(1);
    SetFlavour(2);
    counts = QuarkCounts{};
    counts->quarks[down] = value == 2210 ? 1 : 2;
    counts->quarks[up] = value == 2210 ? 2 : 1;
    distinctAnti = true;
    return true;
  }
  // Parton distribution components and the tracking pseudo-particles.
  const int pdf = value % 1000;
  // The remainder lets 901 to 930 recur under a leading 1, 2 or 3, so 2902 matches, whereas 998
  // and 999 match only as they stand.
  if ((value < 4000 && pdf >= 901 && pdf <= 930) || value == 998 || value == 999) {
    valid = true;
    SetKind(generatorSpecific);
    specialName =
        value >= 998 && value <= 999 ? "tracking pseudo-particle" : "parton distribution component";
    return true;
  }
  return false;
}

// The range is tested before the shift, because shifting by a negative or too large amount is
// undefined.
bool ZqPDGCode::Is(Kind kind) const {
  return kind >= 0 && kind < kindCount && (kinds & (1u << kind)) != 0;
}

// Empty means that the code does not determine the charge, which callers must keep apart from a
// charge of 0.
std::optional<double> ZqPDGCode::Charge() const {
  if (qBallCharge) return qBallCharge;
  if (!threeCharge) return std::nullopt;
  return *threeCharge / 3.0;
}

bool ZqPDGCode::Has(Flavour flavour) const {
  return flavour >= 0 && flavour < flavourCount && (flavours & (1u << flavour)) != 0;
}

// Returns how many leading entries were filled; the rest of the caller's array is left as it was.
int ZqPDGCode::MixtureOf(std::array<QuarkCounts, 3>& contents) const {
  for (int i = 0; i < mixtureSize; ++i) contents[i] = mixture[i];
  return mixtureSize;
}

// Thirds come first, so a Q-ball of charge 2.0 reads "+2" and one of 1.5 reads "+1.5". Half a unit
// is added before truncation because ten times the stored double may fall just short of the whole
// number.
std::string ZqPDGCode::ChargeText() const {
  if (threeCharge) return ThirdsText(*threeCharge);
  if (!qBallCharge) return {};
  // XXX.Y exactly, from the tenths the code holds.
  const long long tenths =
      static_cast<long long>(*qBallCharge * 10 + (*qBallCharge < 0 ? -0.5 : 0.5));
  const long long whole = tenths < 0 ? -tenths : tenths;
  return std::string(tenths < 0 ? "-" : "+") + std::to_string(whole / 10) + "." +
         std::to_string(whole % 10);
}

// Builds one sentence from whatever was decoded, in the order kinds, charge, spin, content and
// anti-particle. An invalid code ends after its number and the refusal.
std::string ZqPDGCode::Description() const {
  std::string text = std::to_string(code) + ": ";
  if (!valid) return text + "not a valid code";
  std::string kindList;
  for (int kind = 0; kind < kindCount; ++kind) {
    if (!Is(static_cast<Kind>(kind))) continue;
    if (!kindList.empty()) kindList += ", ";
    kindList += kindTexts[kind];
  }
  if (specialName != nullptr && *specialName != '\0') {
    // The name stands in brackets after the kinds, or alone for a valid code without a kind, such
    // as a Kaluza-Klein excitation.
    kindList += kindList.empty() ? std::string(specialName) : " (" + std::string(specialName) + ")";
  }
  text += kindList;
  const std::string charge = ChargeText();
  text += charge.empty() ? "; charge not fixed by the code" : "; charge " + charge;
  if (jSpin) {
    text += "; J " + SpinText(*jSpin);
    if (sSpin && lSpin) text += ", S " + SpinText(*sSpin) + ", L " + SpinText(*lSpin);
  } else {
    text += "; spin not given";
  }
  std::string held;
  for (int flavour = 0; flavour < flavourCount; ++flavour) {
    if (!Has(static_cast<Flavour>(flavour))) continue;
    held += (held.empty() ? "" : ", ") + std::string(flavourLetters[flavour]);
  }
  // Tested before counts, which a nucleus has as well. DecodeNucleus sets this kind together with
  // the four values dereferenced here.
  if (Is(nucleus)) {
    // A nucleus's quark counts run into the hundreds: its nucleons say more.
    text += "; Z " + std::to_string(*atomicNumber) + ", A " + std::to_string(*massNumber) +
            ", isomer level " + std::to_string(*isomerLevel) +
            (*isomerLevel == 0 ? " (ground state)" : "") + ", " + std::to_string(*strangeQuarks) +
            (*strangeQuarks == 1 ? " strange quark" : " strange quarks") + "; holds " + held;
  } else if (counts) {
    const std::string content = ContentText(*counts);
    text += content.empty() ? "; no quarks" : "; quarks " + content;
  } else if (mixtureSize > 0) {
    text += "; quarks a mixture of ";
    for (int i = 0; i < mixtureSize; ++i) {
      // Three contents read "a, b and c", two read "a and b".
      if (i > 0) text += i + 1 == mixtureSize ? " and " : ", ";
      text += ContentText(mixture[i]);
    }
  } else if (!held.empty()) {
    text += "; holds " + held;
  }
  if (distinctAnti) {
    text += *distinctAnti ? "; anti-particle " + std::to_string(-static_cast<long long>(code))
                          : "; its own anti-particle";
  }
  return text;
}

std::string_view ZqPDGCode::KindWord(Kind kind) {
  if (kind < 0 || kind >= kindCount) return {};
  return kindWords[kind];
}

// Ignores letter case but needs the whole word, with its underscores: "SM_Quark" is found, "sm
// quark" is not.
std::optional<ZqPDGCode::Kind> ZqPDGCode::KindOfWord(std::string_view word) {
  for (int kind = 0; kind < kindCount; ++kind) {
    const std::string_view name = kindWords[kind];
    if (name.size() != word.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      // The casts are needed because tolower is undefined for a negative char other than EOF.
      same = std::tolower(static_cast<unsigned char>(name[i])) ==
             std::tolower(static_cast<unsigned char>(word[i]));
    }
    if (same) return static_cast<Kind>(kind);
  }
  return std::nullopt;
}

std::string ZqPDGCode::QuarkText(const QuarkCounts& counts) { return ContentText(counts); }

// A flavour out of range gives an empty view instead of reading past the table.
std::string_view ZqPDGCode::FlavourLetter(Flavour flavour) {
  if (flavour < 0 || flavour >= flavourCount) return {};
  return flavourLetters[flavour];
}
