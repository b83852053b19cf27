#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorlanth {

// The files of a batch that must be cleaned one after the other, in the
// order given, because their cleaning touches a common file: two sources
// with one output name ("a.JPG" and "a.jpg" are both written as
// "a_Ex.jpg"), a file named twice, or a source that is another's output
// ("a_Ex.jpg" is read while the cleaning of "a.jpg" replaces it). Paths are
// compared after resolving "." and ".." and symbolic links, so two
// spellings of one file meet too.
//
// Returns indexes into files, grouped, each group in the order of files and
// the groups in the order of their first file. Every other pair of files
// may be cleaned at the same time.
std::vector<std::vector<std::size_t>> GroupFilesThatMeet(const std::vector<std::string>& files, bool overwrite);

}  // namespace vorlanth
