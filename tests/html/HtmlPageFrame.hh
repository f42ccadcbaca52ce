#ifndef ZQ_HTML_PAGE_FRAME_HH
#define ZQ_HTML_PAGE_FRAME_HH

// The frame that every page starts and ends with, spelled out byte for byte so
// that a wrong markup constant shows up here too.

#include <string>

namespace zqtest {

inline const std::string pageHeader =
    "<HTML>\n"
    "<HEAD>\n"
    " <META HTTP-EQUIV=\" Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
    " <TITLE>Zelqar Particle List </TITLE>\n"
    "</HEAD>\n"
    "<! -- Generated automatically by Zelqar,  -- !>\n"
    "<BODY>\n";

inline const std::string pageFooter =
    "<HR>\n"
    "</BODY>\n"
    "</HTML>\n";

}  // namespace zqtest

#endif
