#pragma once

#include "formats/stereo/SideBySide.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

// One job of a batch run, by file names inside the batch directory.
struct BatchPair {
    std::string name; // the common part of the file names
    // The same file for a pair held in one file (an MPO file, a side-by-side picture).
    std::string left;
    std::string right;
    // Set when left is one picture holding both views in this layout.
    std::optional<StereoLayout> layout;
    bool squeezed = false;
    std::string output;  // the result's file name: name and the output extension
    std::string problem; // why the pair cannot be mixed; empty when it can
};

struct BatchNaming {
    std::string outputExtension = ".bmp";
    // The results go into the directory that holds the pictures.
    bool outputBesideInputs = false;
    // Every picture whose name gives no layout holds both views this way.
    std::optional<StereoLayout> layout;
    bool squeezed = false;
};

// The pairs that a directory's file names make, sorted by name:
// - x_l.* with x_r.*, x-left.* with x-right.* (letter case ignored in both)
//   and xL.* with xR.*; the two halves share a naming family and the x;
// - left/x.* with right/x.* (L/ and R/ too, in any letter case): the same
//   name, or the same number in names that hold one (a twin camera rig's
//   two folders), the pair named after the left picture;
// - every *.mpo file on its own;
// - every picture that holds both views on its own: *.jps (cross-eyed), a
//   name ending in a layout word such as x.sbs.jpg, x_left-right.png or
//   x-over-under.bmp, and with naming.layout every other picture.
// Only pictures the mixer reads take part, by their extensions in the table
// of formats (.bmp, .png, .jpg, .jpeg, .jps, .mpo).
// A pair fails, with a problem, when a half is missing or there is more than
// one of it, when another pair would write the same result, and when its
// result would overwrite a picture that takes part in the run.
std::vector<BatchPair> PairBatchFiles(const std::vector<std::string>& names,
                                      const BatchNaming& naming);

// Whether a folder of this name holds a twin camera rig's left pictures
// (true: left or L, in any letter case) or right ones (false: right or R);
// nothing for any other folder.
std::optional<bool> EyeOfFolder(std::string_view name);

// The pictures among names that PairBatchFiles leaves out of every pair: a
// picture whose name follows none of its rules.
std::vector<std::string> UnpairedPictures(const std::vector<std::string>& names,
                                          const BatchNaming& naming);

// The naming rules PairBatchFiles follows, for a folder where they find nothing.
inline constexpr const char* BatchNamingRules =
    "pairs are named x_l and x_r, x-left and x-right, or xL and xR; an MPO or JPS file, or a "
    "picture named x_sbs, x.left-right, x-over-under ..., is a pair on its own (with --layout, "
    "any picture is); pictures in left/ and right/ folders pair by name or number";

} // namespace orva
