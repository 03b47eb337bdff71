#include "session.h"

namespace vonu {

namespace {
LoginState &loginState()
{
    static LoginState state;
    return state;
}
HandOver &handOverState()
{
    static HandOver state;
    return state;
}
} // namespace

LoginState &Session::login()
{
    return loginState();
}

HandOver &Session::handOver()
{
    return handOverState();
}

void Session::reset()
{
    loginState() = {};
    handOverState() = {};
}

} // namespace vonu
