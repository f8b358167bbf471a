// What the program's arguments ask for at start-up: a project ("set-up|project.kpro"), a file
// to open, or nothing (then the last project of the history is loaded).
//
// The arguments are joined, each followed by one blank, into one name, so a file name that the
// desktop split at its blanks comes back whole. A name whose extension is ".kpro" names a
// project by its base name: "Std|Demo.kpro" is set-up Std, project Demo. When that name is an
// existing project file that the main settings list under some "set-up|project" key, that key
// is taken instead (a project file double-clicked in a file manager loads its project).
// Any other name that is an existing file is opened; anything else is dropped.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kovar {

struct StartupRequest {
    enum class Kind { None, Project, OpenFile };
    Kind kind = Kind::None;
    std::string projectKey; // "set-up|project" (or just a set-up name) for Kind::Project
    std::string fileName;   // the full name of the file to open for Kind::OpenFile
};

// projects: the [Projects] section of the main settings, (key, project file) in file order.
StartupRequest
InterpretCommandLine(const std::vector<std::string> &args,
                     const std::vector<std::pair<std::string, std::string>> &projects = {});

} // namespace kovar
