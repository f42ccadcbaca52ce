#ifndef ZQ_DECAY_FILE_HH
#define ZQ_DECAY_FILE_HH

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "ZqCatalogueExport.hh"
#include "ZqString.hh"

class ZqParticleDefinition;

/// The decay tables of an EvtGen decay file (DECAY.DEC and the files made
/// from it), read as EvtGen reads them and resolved against the particle
/// catalogue as it stands.
///
/// Comments run from '#' to the line's end; statements are separated by
/// blanks, tabs and line ends. "Decay NAME" ... "Enddecay" gives NAME's
/// channels, each ending at ';': the branching ratio, the daughters (the
/// words up to the first that is neither a particle name of EvtGen's nor an
/// alias), then the model's words and its parameters. The kinematics name of
/// a channel is the model's words joined by '_' ("PHOTOS_ISGW2"), up to its
/// first parameter (a number or a name that "Define" gave a value). "Alias A
/// NAME" lets A stand for NAME; "ChargeConj A B" makes A and B each other's
/// charge conjugates; "CDecay NAME" decays NAME as the charge conjugate of
/// its anti-particle's decay so far, every daughter conjugated; "CopyDecay
/// NAME OTHER" decays NAME as OTHER; a second decay of a particle replaces
/// the first, with a note. "Define", "ModelAlias" (whose name stands for its
/// model words in later channels), "SetLineshapePW", "JetSetPar", the Pythia
/// parameter statements, "yesPhotos" and "noPhotos" are passed over with
/// their arguments, and so is any keyword the reader does not know, up to
/// the next one it knows, with a note; "End" ends the file.
///
/// Names are mapped to PDG codes by EvtGen's name table (built in, from the
/// scikit-hep particle package), and codes to the catalogue's particles by
/// ZqParticleTable::FindParticle(int); an alias maps as its particle does.
/// Nothing is changed in the catalogue: the caller decides what to do with
/// the tables. None of these calls throws.
class ZQCATALOGUE_API ZqDecayFile {
 public:
  struct Channel {
    /// As the file writes it.
    double branchingRatio = 0.0;
    ZqString kinematicsName;
    /// The catalogue's names of the daughters; a daughter that maps to no
    /// particle of the catalogue keeps the name the file gives it.
    std::vector<ZqString> daughterNames;
  };

  struct Table {
    /// As the file names the particle.
    ZqString name;
    /// The line of the Decay, CDecay or CopyDecay that gave the table.
    std::size_t line = 0;
    /// Null when the catalogue holds no particle for the name.
    ZqParticleDefinition* particle = nullptr;
    std::vector<Channel> channels;
  };

  struct ReadResult {
    bool read = false;
    /// "FILE:LINE: what is wrong", or "FILE: ..." when the file cannot be
    /// read; empty when read.
    ZqString error;
    /// The decay of every particle that the file decays, in the order of
    /// the first statement that decayed each.
    std::vector<Table> tables;
    /// The aliases that the file decays: in EvtGen an alias decays as its
    /// own table says, which is no particle's table.
    std::vector<ZqString> aliasDecays;
    /// The daughter names of the tables of catalogue particles that map to
    /// no particle of the catalogue, each once, in the order met.
    std::vector<ZqString> unresolvedDaughters;
    /// "FILE:LINE: ..." for a decay that replaced an earlier one and for
    /// each keyword that was passed over as unknown (its first use).
    std::vector<ZqString> notes;
  };

  /// Reads the whole file. On any malformed statement (a branching ratio
  /// that is not a number of 0 or more, a Decay without Enddecay, a channel
  /// without ';' or without a model, a CDecay whose anti-particle has no
  /// decay, a CopyDecay of a particle without one, a statement short of its
  /// words) the result has no tables and names the first.
  static ReadResult Read(std::istream& in, const ZqString& sourceName);
};

#endif
