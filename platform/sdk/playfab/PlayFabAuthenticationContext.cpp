/*
 * Empties all five credential strings, after which both logged-in checks answer false.
 */
#include "sdk/playfab/PlayFabAuthenticationContext.h"

namespace PlayFab {

void PlayFabAuthenticationContext::ForgetAllCredentials() {
    PlayFabId.clear();
    ClientSessionTicket.clear();
    EntityToken.clear();
    EntityId.clear();
    EntityType.clear();
}

} // namespace PlayFab
