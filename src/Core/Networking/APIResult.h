#pragma once

#include "Core/Models/DecodingError.h"
#include "Core/Networking/AppError.h"
#include "Core/Networking/TransportError.h"
#include "Core/Support/Result.h"

#include <variant>

// Why a fetch gave nothing: a bad status or URL, a transport failure, or a body that did not read.
using APIError = std::variant<AppError, TransportError, DecodingError>;

template <typename T> using APIResult = Result<T, APIError>;
