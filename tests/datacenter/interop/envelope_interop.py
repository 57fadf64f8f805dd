#!/usr/bin/python3
"""The demo service's envelope (demo/envelope.py) against the client's.

    envelope_interop.py CUT REQUESTS REPLIES

REQUESTS holds one request a line as the client built it:
txid TAB payload TAB fields, the fields "name,value;..." in hex of UTF-8.
Each payload must open with the demo's reader, give back exactly those
fields, and decipher to the very text the demo would have written. For each
request one reply line goes to REPLIES: txid TAB the reply body the demo
seals, holding result 0 and the same fields, for the client to open.
Exits 1 (after naming every mismatch) when any request disagrees."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'demo'))
import envelope  # noqa: E402


def fields_of(text):
    fields = []
    for item in filter(None, text.split(';')):
        name, value = item.split(',')
        fields.append((bytes.fromhex(name).decode('utf-8'), bytes.fromhex(value).decode('utf-8')))
    return fields


def main(cut_text, requests, replies):
    cut = envelope.EnvelopeCut.parse(cut_text)
    failures = 0
    with open(requests, encoding='utf-8') as source, open(replies, 'w', encoding='utf-8') as out:
        for number, line in enumerate(source, 1):
            txid, payload, fields_text = line.rstrip('\n').split('\t')
            fields = fields_of(fields_text)
            try:
                opened = envelope.open_request(cut, txid, payload)
                same_text = envelope.decipher(cut, txid, payload) == envelope.payload_json(
                    cut, txid, [(n, v, True) for n, v in fields])
            except envelope.EnvelopeError as e:
                print('request %d (%s): %s' % (number, txid, e))
                failures += 1
                continue
            if list(opened.items()) != fields or not same_text:
                print('request %d (%s): fields or text differ' % (number, txid))
                failures += 1
            reply = {'result': '0', 'message': ''}
            reply.update(fields)
            out.write('%s\t%s\n' % (txid, envelope.seal_reply(cut, txid, reply)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:4]))
