/*
 * Joins the instance socket to the window through a socket notifier. When the descriptor becomes
 * readable, TakeWaiting empties the server's queue, compares each pair of message and code with a
 * fixed table and sends the accepted pairs on. The server and the target are borrowed, so both
 * must outlive this object.
 */
#include "app/instance_requests.h"

#include <array>
#include <optional>

#include "device/events/message_codes.h"
#include "platform/window/activation_token.h"

namespace tessarin {
namespace {

constexpr std::array<InstanceRequest, 2> kAcceptedRequests = {{
    {kMessageShowOrCheck, kCodeOpen},
    {kMessageExitRequest, kCodeKill},
}};

bool IsAccepted(const InstanceRequest& request) {
    for (const InstanceRequest& accepted : kAcceptedRequests) {
        if (accepted.message == request.message && accepted.code == request.code) {
            return true;
        }
    }
    return false;
}

}  // namespace

InstanceRequests::InstanceRequests(InstanceServer& server, WindowMessageTarget& target)
    : server_(server), target_(target) {
    // Without a listening socket no notifier is made, so TakeWaiting is not called.
    if (!server_.IsListening()) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(server_.Descriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { TakeWaiting(); });
}

void InstanceRequests::TakeWaiting() {
    // One activation can stand for several waiting requests, so the loop runs until the server has
    // none left.
    while (std::optional<InstanceServer::Pending> pending = server_.TakeRequest()) {
        std::intptr_t answer = 0;
        if (IsAccepted(pending->request)) {
            // Used before Send, so that the token is in place when the window handles the message.
            UseActivationToken(pending->activationToken);
            answer = target_.Send(pending->request.message, pending->request.code, 0);
        }
        server_.Answer(*pending, static_cast<std::int32_t>(answer));
    }
}

}  // namespace tessarin
