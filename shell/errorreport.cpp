#include "shell/errorreport.h"

#include "loaddraw/drawblockpattern.h"
#include "planning/bundlecalc.h"
#include "planning/loadplan.h"
#include "planning/weights.h"
#include "planning/wholecount.h"
#include "render/fperror.h"
#include "shell/calculation.h"
#include "shell/fieldnumbers.h"
#include "shell/texts.h"
#include "numbers/decimalseparator.h"

std::string ErrorReportFor(const std::exception& failure) {
    if (dynamic_cast<const CommandFailure*>(&failure) != nullptr)
        return failure.what();
    if (dynamic_cast<const PlanTooLargeError*>(&failure) != nullptr)
        return Texts::ErrorReport(Texts::PlanTooLarge);
    if (dynamic_cast<const CountOutOfRangeError*>(&failure) != nullptr)
        return Texts::ErrorReport(Texts::CountOutOfRange);
    if (dynamic_cast<const PictureTooLargeError*>(&failure) != nullptr)
        return Texts::ErrorReport(Texts::PictureTooLarge(MaxPictureBundles));
    // A bundle size beyond every whole number: what the processor reports for that conversion.
    if (dynamic_cast<const BundleSizeError*>(&failure) != nullptr)
        return Texts::ErrorReport(InvalidOperationMessage);
    if (const auto* heavy = dynamic_cast<const BundleTooHeavyError*>(&failure))
        return Texts::ErrorReport(Texts::Weights::BundleTooHeavy(
            FormatGeneral(heavy->GrossKg, LocaleDecimalSeparator()),
            FormatGeneral(heavy->MaxGrossKg, LocaleDecimalSeparator())));
    return Texts::ErrorReport(failure.what());
}
