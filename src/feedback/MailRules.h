#pragma once

#include <QString>

namespace feedback {

// Why text cannot be used as a mailbox in the SMTP envelope, or empty when it
// can. Only a plain local-part@domain passes: ASCII, no <, >, comma, blank or
// control character, the domain a DNS name. Anything else could close the
// address early and add ESMTP parameters or recipients of its own.
QString mailAddressProblem(const QString &address);

// Whether host names this computer: localhost, 127.0.0.0/8 or ::1. Only such
// a server may be given the password without TLS.
bool isLoopbackHost(const QString &host);

} // namespace feedback
