"""The enciphered envelope of the member service.

Request: form fields "txid" (the request id) and "data": a compact JSON object
of the fields and a "checksum" member, AES-128-CBC with PKCS#7 padding, in
URL-safe Base64 without "=" padding. Key, IV and checksum piece are cut from
the lower-case hex SHA-256 of the txid; where each cut starts is a deployment
setting (EnvelopeCut), each piece read with wrap-around over the 64 digits.
Replies travel the same way inside "response_data".
"""
import base64
import hashlib
import json

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


class EnvelopeError(ValueError):
    pass


class EnvelopeCut:
    def __init__(self, key_offset, iv_offset, checksum_offset):
        self.offsets = (key_offset, iv_offset, checksum_offset)
        for offset in self.offsets:
            if not 0 <= offset < 64:
                raise ValueError('envelope cut offsets lie in 0..63')

    @staticmethod
    def parse(text):
        parts = [int(p) for p in text.split(',')]
        if len(parts) != 3:
            raise ValueError('envelope cut: three offsets "key,iv,checksum"')
        return EnvelopeCut(*parts)

    def pieces(self, txid):
        digest = hashlib.sha256(txid.encode('utf-8')).hexdigest() * 2
        key, iv, checksum = self.offsets
        return digest[key:key + 16], digest[iv:iv + 16], digest[checksum:checksum + 32]


def json_escape(value):
    out = []
    for ch in value:
        if ch in '\\"/':
            out.append('\\' + ch)
        else:
            out.append({'\b': '\\b', '\f': '\\f', '\n': '\\n', '\r': '\\r', '\t': '\\t'}.get(ch, ch))
    return ''.join(out)


def checksum_of(cut, txid, fields):
    """fields: (name, value, flagged) triples in order."""
    piece = cut.pieces(txid)[2]
    text = ''.join(value for _, value, flagged in fields if flagged) + piece
    return hashlib.md5(text.encode('utf-8')).hexdigest()


def whole_array(value):
    """Whether the value is one JSON array and nothing else (the client puts
    only such a value in unquoted)."""
    if not value.startswith('['):
        return False
    try:
        return isinstance(json.loads(value), list)
    except ValueError:
        return False


def payload_json(cut, txid, fields, quote_all=True):
    parts = []
    for name, value, _ in fields:
        if not quote_all and whole_array(value):
            parts.append('"%s":%s,' % (name, value))
        else:
            parts.append('"%s":"%s",' % (name, json_escape(value)))
    return '{' + ''.join(parts) + '"checksum":"%s"}' % checksum_of(cut, txid, fields)


def _cipher(cut, txid):
    key, iv, _ = cut.pieces(txid)
    return Cipher(algorithms.AES(key.encode('ascii')), modes.CBC(iv.encode('ascii')))


def encipher(cut, txid, text):
    data = text.encode('utf-8')
    pad = 16 - len(data) % 16
    data += bytes([pad]) * pad
    enc = _cipher(cut, txid).encryptor()
    sealed = enc.update(data) + enc.finalize()
    return base64.urlsafe_b64encode(sealed).decode('ascii').rstrip('=')


def decipher(cut, txid, payload):
    text = ''.join(payload.split())
    if not text or any(c in text for c in '+/='):
        raise EnvelopeError('not URL-safe Base64')
    try:
        sealed = base64.urlsafe_b64decode(text + '=' * (-len(text) % 4))
    except ValueError as e:
        raise EnvelopeError(str(e))
    if not sealed or len(sealed) % 16:
        raise EnvelopeError('cipher text is not whole blocks')
    dec = _cipher(cut, txid).decryptor()
    plain = dec.update(sealed) + dec.finalize()
    pad = plain[-1]
    if not 1 <= pad <= 16 or plain[-pad:] != bytes([pad]) * pad:
        raise EnvelopeError('bad padding (wrong txid or key cut)')
    try:
        return plain[:-pad].decode('utf-8')
    except UnicodeDecodeError:
        raise EnvelopeError('not UTF-8 (wrong txid or key cut)')


def open_request(cut, txid, payload, unflagged=()):
    """Deciphers and checks a request payload; returns its fields as an
    ordered dict without "checksum". The checksum covers every field the
    member service flags, which is all of them but the names in `unflagged`."""
    try:
        # The client escapes only \\, ", / and \b \f \n \r \t: other control
        # characters arrive raw.
        fields = json.loads(decipher(cut, txid, payload), strict=False)
    except json.JSONDecodeError:
        raise EnvelopeError('payload is not JSON')
    if not isinstance(fields, dict) or not isinstance(fields.get('checksum'), str):
        raise EnvelopeError('payload has no checksum')
    given = fields.pop('checksum')
    flat = [(k, v if isinstance(v, str) else json.dumps(v, separators=(',', ':'), ensure_ascii=False), True)
            for k, v in fields.items() if k not in unflagged]
    if checksum_of(cut, txid, flat) != given:
        raise EnvelopeError('checksum mismatch')
    return fields


def seal_reply(cut, txid, reply):
    """The reply body: {"response_data": enciphered compact JSON}."""
    text = json.dumps(reply, ensure_ascii=False, separators=(',', ':'))
    return json.dumps({'response_data': encipher(cut, txid, text)})
