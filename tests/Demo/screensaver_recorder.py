#!/usr/bin/env python3
"""A recording org.freedesktop.ScreenSaver service for the real-X checks, in plain python (no D-Bus
module needed): it connects to the bus at ADDRESS (unix:path=...), owns the name, answers Inhibit
with a fresh cookie and UnInhibit with nothing, and appends one line per call to LOG:

    ready
    Inhibit <application> <reason> -> <cookie>
    UnInhibit <cookie>

    screensaver_recorder.py ADDRESS LOG
"""
import os
import socket
import struct
import sys


def pad(buf, n):
    while len(buf) % n:
        buf.append(0)


def put_u32(buf, v):
    pad(buf, 4)
    buf += struct.pack("<I", v)


def put_str(buf, s):
    data = s.encode()
    put_u32(buf, len(data))
    buf += data + b"\0"


def put_sig(buf, s):
    data = s.encode()
    buf.append(len(data))
    buf += data + b"\0"


def message(kind, serial, fields, signature="", body=b""):
    header = bytearray()
    for code, sig, value in fields:
        pad(header, 8)
        header.append(code)
        put_sig(header, sig)
        if sig in ("s", "o"):
            put_str(header, value)
        elif sig == "g":
            put_sig(header, value)
        else:
            put_u32(header, value)
    if signature:
        pad(header, 8)
        header.append(8)
        put_sig(header, "g")
        put_sig(header, signature)
    out = bytearray(b"l" + bytes([kind, 0, 1]) + struct.pack("<III", len(body), serial, len(header)))
    out += header
    pad(out, 8)
    return bytes(out) + body


def get_str(body, pos):
    pos = (pos + 3) & ~3
    (n,) = struct.unpack_from("<I", body, pos)
    return body[pos + 4:pos + 4 + n].decode(errors="replace"), pos + 5 + n


def parse_fields(data, length):
    fields, pos = {}, 16
    end = 16 + length
    while pos < end:
        pos = (pos + 7) & ~7
        if pos >= end:
            break
        code = data[pos]
        siglen = data[pos + 1]
        sig = data[pos + 2:pos + 2 + siglen].decode()
        pos += 3 + siglen
        if sig in ("s", "o"):
            value, pos = get_str(data, pos)
        elif sig == "g":
            n = data[pos]
            value = data[pos + 1:pos + 1 + n].decode()
            pos += 2 + n
        else:
            pos = (pos + 3) & ~3
            (value,) = struct.unpack_from("<I", data, pos)
            pos += 4
        fields[code] = value
    return fields


def main():
    address, log_path = sys.argv[1], sys.argv[2]
    path = address.split("path=", 1)[1].split(",", 1)[0]
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(path)
    sock.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() + b"\r\n")
    line = b""
    while not line.endswith(b"\r\n"):
        line += sock.recv(1)
    if not line.startswith(b"OK"):
        sys.exit("auth refused: %r" % line)
    sock.sendall(b"BEGIN\r\n")

    serial = [0]

    def send(kind, fields, signature="", body=b""):
        serial[0] += 1
        sock.sendall(message(kind, serial[0], fields, signature, body))
        return serial[0]

    bus = [(1, "o", "/org/freedesktop/DBus"), (2, "s", "org.freedesktop.DBus"), (6, "s", "org.freedesktop.DBus")]
    send(1, bus + [(3, "s", "Hello")])
    body = bytearray()
    put_str(body, "org.freedesktop.ScreenSaver")
    put_u32(body, 4)  # DBUS_NAME_FLAG_DO_NOT_QUEUE
    name_request = send(1, bus + [(3, "s", "RequestName")], "su", bytes(body))

    log = open(log_path, "a", buffering=1)
    cookie = 0
    data = b""
    while True:
        chunk = sock.recv(65536)
        if not chunk:
            return
        data += chunk
        while len(data) >= 16:
            body_len, msg_serial, fields_len = struct.unpack_from("<III", data, 4)
            header_len = (16 + fields_len + 7) & ~7
            if len(data) < header_len + body_len:
                break
            kind = data[1]
            fields = parse_fields(data, fields_len)
            body = data[header_len:header_len + body_len]
            data = data[header_len + body_len:]
            if kind == 2 and fields.get(5) == name_request:
                log.write("ready\n")
                continue
            if kind != 1:
                continue
            member, sender = fields.get(3, ""), fields.get(7, "")
            reply = [(5, "u", msg_serial)] + ([(6, "s", sender)] if sender else [])
            if member == "Inhibit" and fields.get(2) == "org.freedesktop.ScreenSaver":
                application, pos = get_str(body, 0)
                reason, _ = get_str(body, pos)
                cookie += 1
                log.write("Inhibit %s %s -> %d\n" % (application, reason, cookie))
                out = bytearray()
                put_u32(out, cookie)
                send(2, reply, "u", bytes(out))
            elif member == "UnInhibit" and fields.get(2) == "org.freedesktop.ScreenSaver":
                (value,) = struct.unpack_from("<I", body, 0)
                log.write("UnInhibit %d\n" % value)
                send(2, reply)
            elif not fields.get(4):
                send(3, [(4, "s", "org.freedesktop.DBus.Error.UnknownMethod")] + reply, "s",
                     b"".join([struct.pack("<I", 7), b"unknown\0"]))


if __name__ == "__main__":
    main()
