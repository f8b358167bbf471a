// TVersInfo: a program's version and product texts kept in one place. The programs read
// ProductVers as their version text; the tools' about window shows Title, NameProduct,
// NameProd2 and Copyright and closes itself after TimeControl milliseconds (when above 50).
// The resource fields (ResWrite ... VFileType) only describe a version resource and have no
// effect in a running program.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

enum class TVos { Windows16, Windows32 };
enum class TVft { App, Dll };

struct TVersInfo {
    bool ResWrite = false;
    std::string ResFilename = "VERSION.RES";
    std::string VerNumFile = "0.0.0.0";
    std::string VerNumProd = "0.0.0.0";
    TVos VFileOS = TVos::Windows32;
    TVft VFileType = TVft::App;

    std::string Comments;
    std::string NameCompany;
    std::string NameUser;
    std::string FileDescription;
    std::string FileVersion;
    std::string NameInternal;
    std::string Copyright;
    std::string OrgFilename;
    std::string NameProduct;
    std::string NameProd2;
    std::string ProductVers;
    std::string Title;
    std::int32_t TimeControl = 0; // the about window's closing delay in ms; 0..50: stays open
};

} // namespace kit
