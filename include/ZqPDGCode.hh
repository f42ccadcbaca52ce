#ifndef ZQ_PDG_CODE_HH
#define ZQ_PDG_CODE_HH

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ZqPartUtilsExport.hh"

/// What a particle code says by the Monte Carlo particle numbering scheme of
/// the Review of Particle Physics, decoded once when the object is made.
///
/// A code is a signed integer; a negative code is the anti-particle of the
/// positive one. Its decimal digits, counted from the right, are
/// nJ nq3 nq2 nq1 nL nr n (a 7-digit code), and for nuclei 10LZZZAAAI. The
/// decoding follows the scheme's rules:
/// - fundamental particles 1-100: quarks 1-8 (b' and t' 7 and 8), leptons
///   11-18, gauge bosons and Higgs 21-25 and 32-37, the graviton 39, R0 41
///   and the leptoquark 42 (which the Review lists among the special
///   particles, and which count here as both), dark matter and mediators
///   51-60 (special particles), generator-specific codes 81-100;
/// - diquarks nq1 nq2 0 nJ, mesons (nq1 = 0, nq2 >= nq3) and baryons, with
///   n = 0, or n = 9 for states that are not plain quark systems; nJ is 2J+1
///   and, for mesons with n = 0, nL with J gives the orbital angular
///   momentum L and the spin S (nL 0: L = J-1, S = 1, or L = S = 0 for J = 0;
///   nL 1: L = J, S = 0, or L = S = 1 for J = 0; nL 2: L = J, S = 1; nL 3:
///   L = J+1, S = 1);
/// - the K0S 310 and K0L 130 and the B mass eigenstates 150, 510, 350 and
///   530, mixtures of a neutral meson and its anti-particle (no nJ digit);
/// - the diffractive states 9900xx0 (mesons) and 9902xx0 (baryons) and the
///   old diffractive baryon codes 2110 and 2210; the reggeon 110, the
///   pomeron 990 and the odderon 9990 (special particles);
/// - nuclei 10LZZZAAAI: Z protons, A baryons of which L are Lambdas (the
///   number of strange quarks), isomer level I (0 the ground state); the
///   proton may be written 1000010010 and the neutron 1000000010;
/// - pentaquarks 9 nr nL nq1 nq2 nq3 nJ: the quarks nr >= nL >= nq1 >= nq2
///   and the anti-quark nq3 (the Theta+ is 9221132);
/// - SUSY partners 1000001-1000039 (and 1000045) and 2000001-2000016 of the
///   particle whose code the last two digits give; R-hadrons 10 nL nq1 nq2
///   nq3 nJ with a gluino (digit 9) or a squark (the first digit that is not
///   0) and quarks; Q-balls 100XXXY0 of charge XXX.Y; dyons 411XYZ0 and
///   412XYZ0 of electric charge XYZ, of the sign of the magnetic charge for
///   411 and the other for 412; technicolor states 3 nr 0 0 nq2 nq3 nJ;
///   excited quarks and leptons 4000001-4000016; Kaluza-Klein states (n 5
///   and 6) and hidden-valley states (n 4, nr 9), which are valid codes of
///   none of the kinds below; generator-specific 901-930, 1901-1930,
///   2901-2930, 3901-3930, 998 and 999.
///
/// Every int is accepted, INT_MIN included; no operation throws, and a code
/// that the scheme does not define is invalid, with every other answer
/// empty or false.
class ZQPARTUTILS_API ZqPDGCode {
 public:
  /// The kinds that a code can be of; a code may be of several (a meson is a
  /// hadron too), an invalid code is of none.
  enum Kind {
    quark,                ///< 1-8
    smQuark,              ///< 1-6
    lepton,               ///< 11-18 and the right-handed neutrinos 9900012, 9900014, 9900016
    smLepton,             ///< 11-16
    meson,                ///< a quark and an anti-quark
    baryon,               ///< three quarks
    hadron,               ///< a meson, a baryon, a pentaquark or an R-hadron
    diquark,              ///< two quarks, nq3 = 0
    nucleus,              ///< 10LZZZAAAI
    pentaquark,           ///< 9 nr nL nq1 nq2 nq3 nJ
    gaugeBosonOrHiggs,    ///< 21-25, 32-37, 39, 41, 42 and 9900023, 9900024, 9900041, 9900042
    smGaugeBosonOrHiggs,  ///< 21-25
    generatorSpecific,    ///< 81-100, 901-930, 1901-1930, 2901-2930, 3901-3930, 998, 999
    specialParticle,      ///< 39, 41, 42, 51-60, 110, 990, 9990
    susy,                 ///< 1000001-1000045, 2000001-2000016
    rHadron,              ///< 10 nL nq1 nq2 nq3 nJ, not SUSY
    qBall,                ///< 100XXXY0
    dyon,                 ///< 411XYZ0, 412XYZ0
    technicolor,          ///< 3 nr 0 0 nq2 nq3 nJ
    excitedQuarkOrLepton  ///< 4000001-4000016
  };
  /// How many kinds there are.
  static constexpr int kindCount = excitedQuarkOrLepton + 1;

  /// The flavours, in the order of the catalogue's quark counts.
  enum Flavour { down, up, strange, charm, bottom, top };
  /// How many flavours there are.
  static constexpr int flavourCount = top + 1;

  /// Counts of quarks and anti-quarks, one per Flavour.
  struct QuarkCounts {
    std::array<int, flavourCount> quarks{};      ///< d, u, s, c, b, t
    std::array<int, flavourCount> antiquarks{};  ///< anti-d ... anti-t
    /// Whether both hold the same counts.
    bool operator==(const QuarkCounts&) const = default;
  };

  /// Decodes `code`.
  explicit ZqPDGCode(int code);

  /// The code decoded.
  int Code() const { return code; }
  /// Whether the scheme defines the code. 0 is invalid.
  bool IsValid() const { return valid; }
  /// Whether the code is of `kind`; false for every kind when invalid.
  bool Is(Kind kind) const;

  /// Three times the charge in units of the positron charge; none where the
  /// code does not fix the charge (generator-specific codes, hidden-valley
  /// states, invalid codes) and for a Q-ball whose charge is not a whole
  /// number of thirds.
  std::optional<int> ThreeCharge() const { return threeCharge; }
  /// The charge in units of the positron charge: ThreeCharge() / 3, or a
  /// Q-ball's XXX.Y; none where the code does not fix it.
  std::optional<double> Charge() const;

  /// Charge() as a reader writes it: "+1", "-1/3", "0", or a Q-ball's
  /// "+12.5"; empty where the code does not fix the charge.
  std::string ChargeText() const;

  /// 2J+1: nJ of hadrons, diquarks and R-hadrons, 1 for the K0S, K0L and the
  /// B mass eigenstates, the spins of quarks, leptons, gauge bosons and the
  /// Higgs bosons, the graviton and the SUSY partners; none where the code
  /// does not give it (nuclei, dyons, Q-balls, diffractive states and the
  /// rest).
  std::optional<int> JSpin() const { return jSpin; }
  /// 2S+1 of a meson with n = 0 whose nL and J give it; none otherwise.
  std::optional<int> SSpin() const { return sSpin; }
  /// 2L+1 of a meson with n = 0 whose nL and J give it; none otherwise.
  std::optional<int> LSpin() const { return lSpin; }

  /// Whether the code holds a quark, or an anti-quark, of `flavour`: in its
  /// quark digits (a squark of an R-hadron counts with its flavour), or, for
  /// a nucleus, in its nucleons and Lambdas.
  bool Has(Flavour flavour) const;

  /// The quark and anti-quark counts that the code fixes: those of a quark,
  /// a diquark, a hadron with a definite quark content and a nucleus, and
  /// none at all for a lepton or a boson. Empty where the code fixes no
  /// content: mixtures (see MixtureOf()), codes with b' or t' quarks,
  /// R-hadrons, SUSY, generator-specific and special codes, and the rest.
  std::optional<QuarkCounts> Quarks() const { return counts; }
  /// For a code that stands for a mixture of quark contents, the contents
  /// it mixes (one or two or three of them, the rest of the array
  /// unused), and how many there are; 0 for every other code. The mixtures
  /// are the K0S and K0L (d anti-s and s anti-d), the B mass eigenstates
  /// (d anti-b and b anti-d; s anti-b and b anti-s) and the light neutral
  /// unflavoured mesons: with nq2 = nq3 = 1 (such as the pi0) u anti-u and
  /// d anti-d, with nq2 = nq3 = 2 or 3 (such as the eta and eta') u anti-u,
  /// d anti-d and s anti-s.
  int MixtureOf(std::array<QuarkCounts, 3>& contents) const;

  /// Whether this is a fundamental particle (its code's last two digits
  /// name it, as of quarks, leptons, gauge bosons, SUSY partners and
  /// excited states) whose anti-particle differs from it.
  bool HasFundamentalAnti() const { return fundamentalAnti; }
  /// Whether the particle's anti-particle differs from it: true for codes
  /// with a distinct anti-particle (charged and flavoured states, baryons,
  /// nuclei, ...), false for those that are their own (the photon, the pi0,
  /// the K0S, ...); none where the code does not tell (generator-specific
  /// codes, dark matter, hidden-valley states, invalid codes).
  std::optional<bool> HasDistinctAntiParticle() const { return distinctAnti; }

  /// The mass number A of a nucleus; none for other codes.
  std::optional<int> A() const { return massNumber; }
  /// The atomic number Z of a nucleus; none for other codes.
  std::optional<int> Z() const { return atomicNumber; }
  /// The isomer level I of a nucleus, 0 for the ground state; none for other
  /// codes.
  std::optional<int> IsomerLevel() const { return isomerLevel; }
  /// The number of strange quarks L of a nucleus; none for other codes.
  std::optional<int> StrangeQuarks() const { return strangeQuarks; }

  /// The decoding in words on one line, without a line end, such as
  /// "211: meson, hadron; charge +1; J 0, S 0, L 0; quarks u anti-d;
  /// anti-particle -211" or "0: not a valid code".
  std::string Description() const;

  /// The word of a kind, as the `is_` keys of the tool's JSON name it:
  /// "quark", "sm_quark", "lepton", "sm_lepton", "meson", "baryon",
  /// "hadron", "diquark", "nucleus", "pentaquark", "gauge_boson_or_higgs",
  /// "sm_gauge_boson_or_higgs", "generator_specific", "special_particle",
  /// "SUSY", "Rhadron", "Qball", "dyon", "technicolor",
  /// "excited_quark_or_lepton"; empty for a value out of range.
  static std::string_view KindWord(Kind kind);
  /// The kind of that word (letter case ignored); none for another word.
  static std::optional<Kind> KindOfWord(std::string_view word);
  /// Quark counts in words, quarks before anti-quarks, each flavour in the
  /// order of Flavour and written as often as it counts: "d u u",
  /// "u anti-d"; empty for no quarks.
  static std::string QuarkText(const QuarkCounts& counts);
  /// The letter of a flavour: "d", "u", "s", "c", "b" or "t"; empty for a
  /// value out of range.
  static std::string_view FlavourLetter(Flavour flavour);

 private:
  void Decode();
  void DecodeFundamental(int id);
  void DecodeMeson(int heavy, int light, bool withSpin);
  void DecodeBaryon(int first, int second, int third);
  void DecodeDiquark(int first, int second);
  void DecodeNucleus(long long magnitude);
  void DecodePentaquark();
  void DecodeRHadron();
  void DecodeTechnicolor();
  void DecodeExotic();
  bool DecodeSpecialCode(int value);
  void SetKind(Kind kind);
  void SetFlavour(int quarkNumber);
  void SetSigned(int threeChargeOfPositive);
  void SetMixture(int first, int second, int third);
  void Invalidate();
  int Digit(int position) const;

  int code;
  long long magnitude;
  bool valid = false;
  unsigned kinds = 0;
  unsigned flavours = 0;
  std::optional<int> threeCharge;
  std::optional<double> qBallCharge;
  std::optional<int> jSpin, sSpin, lSpin;
  std::optional<QuarkCounts> counts;
  std::array<QuarkCounts, 3> mixture{};
  int mixtureSize = 0;
  bool fundamentalAnti = false;
  std::optional<bool> distinctAnti;
  std::optional<int> massNumber, atomicNumber, isomerLevel, strangeQuarks;
  // A name the scheme gives the code itself (K0S, pomeron, ...), for the
  // description; null for the rest.
  const char* specialName = nullptr;
};

#endif
