/*
 * Turns the argument list into one start-up request by joining it to a single name and testing
 * that name twice. The project test comes first and returns in either of its branches, so a
 * ".kpro" name is never opened as a plain file.
 */
#include "ide/app/startup_command_line.h"

#include "components/bars/bar_fields.h"
#include "platform/ascii_text.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

std::string trimBlanks(std::string text) { return kit::TrimBlanks(text); }

bool sameFile(const std::string &a, const std::string &b)
{
    // Both sides are expanded first, so a relative and an absolute spelling of one file match.
    return kit::expandFileName(a) == kit::expandFileName(b);
}

} // namespace

StartupRequest
InterpretCommandLine(const std::vector<std::string> &args,
                     const std::vector<std::pair<std::string, std::string>> &projects)
{
    StartupRequest request;
    std::string joined;
    for (const std::string &arg : args)
        joined += arg + " ";

    const std::string trimmed = trimBlanks(joined);
    if (kit::equalsNoCase(trimBlanks(kit::extractFileExt(trimmed)), ".kpro")) {
        const std::string fileName = kit::findFileCaseInsensitive(trimmed);
        if (!fileName.empty()) {
            for (const auto &[key, projectFile] : projects) {
                if (!projectFile.empty() && sameFile(projectFile, fileName)) {
                    request.kind = StartupRequest::Kind::Project;
                    request.projectKey = key;
                    return request;
                }
            }
        }
        // Also reached when the file exists but no listed project has it; the key is then just its
        // base name.
        request.kind = StartupRequest::Kind::Project;
        request.projectKey = trimBlanks(kit::changeFileExt(kit::extractFileName(trimmed), ""));
        return request;
    }

    if (!joined.empty()) {
        // Only the blank added after the last argument is cut: "/d/A" and "B.PAS" join to "/d/A
        // B.PAS ", which becomes "/d/A B.PAS".
        const std::string name = joined.substr(0, joined.size() - 1);
        const std::string existing = kit::findFileCaseInsensitive(name);
        if (!existing.empty()) {
            request.kind = StartupRequest::Kind::OpenFile;
            request.fileName = kit::expandFileName(existing);
        }
    }
    return request;
}

} // namespace kovar
