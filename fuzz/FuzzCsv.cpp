// Fuzz target: the mining game's CSV tables. Lines come in rising order after the header,
// and a number field that reads, written back, reads as the same number.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "mining/model/CsvTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietFuzzLog quiet;
    int previous = 1;  // the header's line
    for (const KovaniWorld::CsvLine& line : KovaniWorld::ReadCsvLines(AsText(data, size))) {
        FUZZ_CHECK(line.lineNumber > previous, "line numbers rise");
        previous = line.lineNumber;
        FUZZ_CHECK(!line.fields.empty(), "every line has a field");
        for (const std::string& field : line.fields) {
            FUZZ_CHECK(field.find_first_of("\r\n,") == std::string::npos,
                       "no field holds a separator");
            if (auto number = KovaniWorld::ParseCsvInt(field))
                FUZZ_CHECK(KovaniWorld::ParseCsvInt(std::to_string(*number)) == number,
                           "an int reads back");
            if (auto number = KovaniWorld::ParseCsvFloat(field))
                FUZZ_CHECK(std::isfinite(*number), "floats are finite");
        }
    }
    return 0;
}
