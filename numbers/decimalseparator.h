#pragma once

// The user's decimal separator, from the process locale: every front end reads and writes the
// figures a person types and sees with it.
char LocaleDecimalSeparator();
