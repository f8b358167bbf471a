// The compiler's version information and its information text, for both programs: the
// information window and the about window show them, and without a display the text goes to
// standard output.
#pragma once

#include "compiler/output/project_report.h"
#include "components/version/vers_info.h"

#include <string>
#include <string_view>

namespace lumex {

inline constexpr std::string_view lumexApplicationTitle = "Zarvo PIC compiler";
inline constexpr std::string_view lumexFormCaption = "PIC Pascal  Compiler";

// ProductVers "2.7"; the about window's texts.
inline kit::TVersInfo LumexVersInfo()
{
    kit::TVersInfo info;
    info.ProductVers = compilerProductVersion;
    info.Title = "About Lumex32";
    info.NameProd2 = std::string("PIC Pascal Compiler Rev ") + compilerProductVersion;
    info.Copyright = "Zarvo Computers";
    return info;
}

// The information text for a run without a display: the caption, the labels and the usage.
inline std::string LumexInfoText()
{
    return std::string(lumexFormCaption) + "\nZarvo Computers  PIC  Pascal  Rev " +
           compilerProductVersion + "\nUsage: Lumex32 source [-R]\n";
}

} // namespace lumex
