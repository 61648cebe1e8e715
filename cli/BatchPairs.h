#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orva {

// One job of a batch run. An MPO file has the same left and right path; a
// picture whose partner is missing has an empty path and a problem.
struct BatchPair {
    std::string name; // the common part of the file names, used for the result
    std::filesystem::path left;
    std::filesystem::path right;
    std::string problem;
};

// The pairs of a directory, by name: x_l.* with x_r.*, x-left.* with x-right.*,
// xL.* with xR.* (letter case ignored for the first two), and every *.mpo file
// on its own. Only pictures the mixer reads take part (.bmp, .png, .jpg, .jpeg).
// Of pairs with the same name, all but the first get a problem.
std::vector<BatchPair> FindBatchPairs(const std::filesystem::path& directory);

} // namespace orva
