/*
 * Turns the catalogue's SSCC counter into the label writer's serial source, turning catalogue
 * errors into usage errors.
 */
#include "cli/flooroutputs.h"

#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "cli/catalogueoptions.h"

TakeSerials SerialsFor(const Options& options) {
    // The lambda holds `options` by reference, so `options` must outlive every call to it.
    return [&options](std::int64_t count) {
        try {
            return TakeSsccSerials(CataloguePath(options), options.gs1Prefix.value_or(""), count);
        } catch (const CatalogueError& error) {
            throw UsageError(error.what());
        }
    };
}
