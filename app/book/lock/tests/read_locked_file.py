#!/usr/bin/env python3
"""A reader of the locked book's file written from its description alone,
with other libraries than the program's (argon2-cffi, cryptography).

    read_locked_file.py FOLDER

FOLDER holds sealed files and manifest.txt, one line per file:
    name <TAB> password hex <TAB> texts (hex, comma-separated) [<TAB> old password hex]
Each file must open with its password to exactly those texts, and not with
the old password when one is given.  Prints one line per file; exits 1 on
the first mismatch.
"""
import hashlib
import struct
import sys
from pathlib import Path

from argon2.low_level import Type, hash_secret_raw
from cryptography.exceptions import InvalidTag
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

MARK = b"PBLOCKED"
HEADER_SIZE = 8 + 2 + 1 + 1 + 12 + 1 + 16 + 1 + 12
TAG_SIZE = 16
CHECK_SIZE = 32


class NotOpened(Exception):
    pass


def open_locked(data: bytes, password: bytes) -> list:
    """The texts of a locked file, or NotOpened saying why not."""
    if not data.startswith(MARK):
        raise NotOpened("no mark")
    if len(data) < HEADER_SIZE + TAG_SIZE + CHECK_SIZE:
        raise NotOpened("too short")
    body, check = data[:-CHECK_SIZE], data[-CHECK_SIZE:]
    if hashlib.sha256(body).digest() != check:
        raise NotOpened("damaged: the SHA-256 check fails")
    version, kdf, cipher, memory, passes, lanes = struct.unpack_from("<HBBIII", data, 8)
    if (version, kdf, cipher) != (1, 1, 1):
        raise NotOpened(f"version {version}, derivation {kdf}, cipher {cipher}")
    salt_length = data[24]
    salt = data[25:25 + salt_length]
    nonce_length = data[25 + salt_length]
    nonce = data[26 + salt_length:26 + salt_length + nonce_length]
    if (salt_length, nonce_length) != (16, 12):
        raise NotOpened("salt or nonce of another length")
    header = data[:HEADER_SIZE]
    key = hash_secret_raw(secret=password, salt=salt, time_cost=passes, memory_cost=memory,
                          parallelism=lanes, hash_len=32, type=Type.ID, version=19)
    try:
        plain = AESGCM(key).decrypt(nonce, body[HEADER_SIZE:], header)
    except InvalidTag:
        raise NotOpened("wrong password: the tag does not hold") from None
    texts, at = [], 0
    while at < len(plain):
        (length,) = struct.unpack_from("<I", plain, at)
        at += 4
        if at + length > len(plain):
            raise NotOpened("a text runs past the end")
        texts.append(plain[at:at + length])
        at += length
    if len(texts) % 2:
        raise NotOpened("half an entry")
    return texts


def main() -> int:
    folder = Path(sys.argv[1])
    lines = (folder / "manifest.txt").read_text().splitlines()
    if not lines:
        print("no sealed files to read")
        return 1
    for line in lines:
        fields = line.split("\t")
        name, password = fields[0], bytes.fromhex(fields[1])
        expected = [bytes.fromhex(text) for text in fields[2].split(",") if text]
        data = (folder / name).read_bytes()
        try:
            texts = open_locked(data, password)
        except NotOpened as why:
            print(f"{name}: does not open: {why}")
            return 1
        if texts != expected:
            print(f"{name}: opens to {len(texts)} texts, not the {len(expected)} expected")
            return 1
        if len(fields) > 3:
            try:
                open_locked(data, bytes.fromhex(fields[3]))
                print(f"{name}: still opens with the old master password")
                return 1
            except NotOpened:
                pass
        print(f"{name}: opens to its {len(texts) // 2} entries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
