#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlanth {

// A program's own part: takes its arguments as main does, in UTF-8, and
// returns the exit status.
using TProgramBody = std::function<int(int argc, char** argv)>;

// The start of every program of the project, alike on every system: runs
// body with the program's arguments in UTF-8 (its own name first), while
// standard output and standard error take UTF-8 text.
//
// POSIX systems pass argv and the streams on as they are. Windows hands a
// program its argv in the ANSI code page, which cannot spell every name:
// there the arguments are read anew from the UTF-16 command line, and a
// stream that is a console is written with the console's UTF-16 calls,
// while a file or a pipe gets the UTF-8 bytes as they are.
int RunProgram(int argc, char** argv, const TProgramBody& body);

// The arguments of a Windows command line, split by the shell's rules, in
// UTF-8 (Windows only).
std::vector<std::string> CommandLineArguments(std::wstring_view commandLine);

}  // namespace vorlanth
