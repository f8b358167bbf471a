// The notice that tells the user what loading changed in a file (lines split at the
// paragraph limit, trailing blanks dropped, mixed line ends made one), so that a save is never
// a silent rewrite.
#pragma once

#include <string>

#include "editor/model/text_file_editor.h"

namespace kovar {

// The message for a loaded file ("\r" between lines), empty when loading changed nothing.
// lineEnd is the one every line gets on saving; paraLengthLimit the longest paragraph.
std::string LoadNotice(const std::string &fileName, const editor::LoadChanges &changes,
                       const std::string &lineEnd, int paraLengthLimit);

} // namespace kovar
