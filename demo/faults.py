"""Failure replies the topic modules of demo/api/ share.

Kept outside demo/api/ so the registry's loader does not take it for a topic
module; it registers nothing.
"""

import json

# The reply to a path the service does not serve.
NOT_FOUND = (404, json.dumps({'message': 'not found'}))


def word_fault(words, truncated):
    """The failure reply the first fault word among `words` asks for, else
    None: FAIL500 a status 500, EMPTY an empty body, TRUNCATED the text
    `truncated` (a reply cut short). Other words (SHORTROWS...) are left to
    the replies that know them."""
    for word in words:
        if word == 'FAIL500':
            return 500, json.dumps({'message': 'demo failure'})
        if word == 'EMPTY':
            return 200, ''
        if word == 'TRUNCATED':
            return 200, truncated
    return None
