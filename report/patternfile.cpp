/*
 * Writes one calculation's palletiser pattern as CSV or JSON text, building the whole text from
 * the chosen layer, alternation and origin before WriteFileContent sees it.
 */
#include "report/patternfile.h"

#include "files/replacefile.h"

bool WritePatternCsv(const Calculation& c, const PatternChoice& choice, const std::string& path) {
    return WriteFileContent(
        path, PatternCsv(PatternOf(c, choice.Layer, choice.Alternate), choice.Origin));
}

// Same path as the CSV writer; only the formatter differs.
bool WritePatternJson(const Calculation& c, const PatternChoice& choice, const std::string& path) {
    return WriteFileContent(
        path, PatternJson(PatternOf(c, choice.Layer, choice.Alternate), choice.Origin));
}
