// The text of res/strings.tsv, compiled in so the program needs no resource files.
namespace pelmar::res {
const char* StringTableText()
{
    return
#include "StringTableData.inc"
        ;
}
}  // namespace pelmar::res
