#pragma once
#include <memory>
#include <string>

// What a failed GameKit call hands its completion: a code and a text for people. Completions get
// a null pointer on success.
struct NSError
{
    int64_t code = 0;
    std::string localizedDescription;
};
using NSErrorRef = std::shared_ptr<const NSError>;

// Raised by a call that refuses its arguments or its state, as the phone raises an exception
// object; callers that hand work to GameKit catch it.
struct NSException
{
    std::string name;
    std::string reason;
};
