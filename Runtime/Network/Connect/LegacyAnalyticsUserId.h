#pragma once
#include <string>

// The user id that an older analytics service left in its "values" file under the persistent
// data folder ("Quorl/<project>/Analytics", else "Quorl/<project>/Cloud/Analytics"); empty when
// there is none.
std::string ReadLegacyAnalyticsUserId(const std::string& projectId);
// The id in a values text: the text after "userid":" up to the next quote (no unescaping).
std::string FindLegacyUserId(const std::string& values);
