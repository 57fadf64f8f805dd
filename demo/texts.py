"""Protocol values from media/string.txt, the table the client reads."""
import os


def load(path):
    texts = {}
    with open(path, encoding='utf-8-sig') as f:
        header = f.readline().rstrip('\n').split('\t')
        column = header.index('TextTC')
        for line in f:
            cells = line.rstrip('\n').split('\t')
            if len(cells) <= column or cells[1] != '104':
                continue
            value = cells[column]
            if len(value) >= 3 and value[0] == '"' and value[-1] == '"':
                value = value[1:-1].replace('""', '"')
            texts[int(cells[0])] = value
    return texts


def media_dir():
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'media')
