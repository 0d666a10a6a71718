/*
 * Supplies the update check's endpoint: the maker's defaults, or a replacement kept in one
 * function-local static that setEndpoint sets or clears with nullopt.
 */
#include "update/Endpoint.h"

#include "update/MakerAddresses.h"

namespace update {

namespace {

std::optional<Endpoint> &replacement()
{
    static std::optional<Endpoint> endpoint;
    return endpoint;
}

} // namespace

Endpoint makerEndpoint()
{
    Endpoint endpoint;
    endpoint.host = makerHost();
    return endpoint;
}

Endpoint currentEndpoint()
{
    return replacement().value_or(makerEndpoint());
}

void setEndpoint(std::optional<Endpoint> endpoint)
{
    replacement() = std::move(endpoint);
}

} // namespace update
