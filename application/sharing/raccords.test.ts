import { describe, expect, it } from 'vitest';
import { raccordsTable, texteRaccords, type PartieTable } from './raccords';

function partie(fiches: Record<string, unknown>[]): PartieTable {
  return { ids: fiches.map((f) => String(f.id)), textes: fiches.map((f) => JSON.stringify(f)) };
}

/** The host's reading of the splices, on plain lists. */
function appliquer(liste: unknown[], texte: string): unknown[] {
  const resultat = [...liste];
  for (const [debut, retires, inseres] of JSON.parse(texte) as [number, number, unknown[]][]) {
    resultat.splice(debut, retires, ...inseres);
  }
  return resultat;
}

const a = { id: 'a', n: 1 };
const b = { id: 'b', n: 1 };
const c = { id: 'c', n: 1 };
const d = { id: 'd', n: 1 };

describe('splices of a table', () => {
  const cas: [string, Record<string, unknown>[], Record<string, unknown>[], number][] = [
    ['nothing changed', [a, b, c], [a, b, c], 0],
    ['one record added in the middle', [a, c], [a, b, c], 1],
    ['one record changed', [a, b, c], [a, { id: 'b', n: 2 }, c], 1],
    ['one record deleted', [a, b, c], [a, c], 1],
    ['the table emptied', [a, b, c], [], 1],
    ['a table filled', [], [a, b], 1],
    ['changes far apart', [a, b, c, d], [{ id: 'a', n: 2 }, b, c, { id: 'd', n: 3 }], 2],
    ['added, changed and deleted side by side', [a, b, d], [{ id: 'a', n: 5 }, c, d], 1],
  ];
  it.each(cas)('%s: the host ends with the new list', (_quoi, avant, apres, nombre) => {
    const raccords = raccordsTable(partie(avant), partie(apres));
    expect(raccords).not.toBeNull();
    expect(raccords).toHaveLength(nombre);
    expect(appliquer(avant, texteRaccords(raccords ?? []))).toEqual(apres);
  });

  it('gives up when records changed order, so the table goes whole', () => {
    expect(raccordsTable(partie([a, b]), partie([b, a]))).toBeNull();
  });

  it('carries only the changed records', () => {
    const grand = Array.from({ length: 2000 }, (_, i) => ({
      id: `id${String(i).padStart(5, '0')}`,
      texte: 'x'.repeat(400),
    }));
    const apres = grand.map((f, i) => (i === 1234 ? { ...f, texte: 'changé' } : f));
    expect(texteRaccords(raccordsTable(partie(grand), partie(apres)) ?? []).length).toBeLessThan(200);
  });
});
