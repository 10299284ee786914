"""A local SMTP server for the mail tests.

usage: smtp_server.py USER PASSWORD [HOST] [--starttls CERT KEY | --tls CERT KEY]

Listens on HOST (default 127.0.0.1) at a free port, accepts a login with USER and PASSWORD
and writes one JSON line to stdout: first {"port": N}, then one line per received mail.
Ends when stdin closes. Plain SMTP by default; with --starttls the server offers STARTTLS
and takes a login only after it, with --tls it speaks TLS from the first byte, both with
the certificate CERT and its key KEY (PEM files).
"""
import asyncio
import email
import email.policy
import json
import logging
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def emit(record):
    sys.stdout.write(json.dumps(record) + "\n")
    sys.stdout.flush()


class Handler:
    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        body = message.get_payload(decode=True) or b""
        emit({
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "raw_subject": raw.split(b"\r\n\r\n", 1)[0].decode("ascii", "replace"),
            "content_type": message.get_content_type(),
            "charset": message.get_content_charset(),
            "date": str(message["Date"]),
            "message_id": str(message["Message-ID"]),
            "body": body.decode("utf-8"),
        })
        return "250 OK"


def main():
    # Plain login is what this local test server is for; keep its warnings out of the test log.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    args = sys.argv[1:]
    mode = None
    if "--starttls" in args or "--tls" in args:
        at = args.index("--starttls") if "--starttls" in args else args.index("--tls")
        mode, cert, key = args[at:at + 3]
        del args[at:at + 3]
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
    user, password = args[0].encode(), args[1].encode()
    host = args[2] if len(args) > 2 else "127.0.0.1"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    if mode == "--starttls":
        factory = lambda: SMTP(Handler(), hostname=host, authenticator=authenticator, auth_required=True,
                               tls_context=context, require_starttls=True, auth_require_tls=True)
    else:
        factory = lambda: SMTP(Handler(), hostname=host, authenticator=authenticator,
                               auth_required=True, auth_require_tls=False)
    tls = context if mode == "--tls" else None
    server = loop.run_until_complete(loop.create_server(factory, host=host, port=0, ssl=tls))
    emit({"port": server.sockets[0].getsockname()[1]})
    # The test closes stdin to stop the server; a test that dies does the same.
    loop.add_reader(sys.stdin.fileno(), lambda: sys.stdin.buffer.read1(4096) or loop.stop())
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
