import { beforeEach, describe, expect, it } from 'vitest';
import type { BaseKorvex } from './base';
import { ouvrirBaseEssai } from './essai-base';
import { identiquesAuJson } from './identiques';
import { LOT_ECRITURE, LOT_LECTURE, lireParLots } from './lots';
import { remplacerTablesDepuisSauvegarde } from './restauration';

let base: BaseKorvex;
beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

const TABLE = 'stocks_plomberie';
type Ligne = Record<string, unknown>;

/** The stored rows with their key order and their keys that hold nothing, as a structured clone keeps them. */
async function lignesStockees(): Promise<[string, unknown][][]> {
  return (await base.table(TABLE).toArray()).map((l: Ligne) => Object.keys(l).map((k) => [k, l[k]]));
}

const enPaires = (lignes: Ligne[]) => lignes.map((l) => Object.keys(l).map((k) => [k, l[k]]));

describe('a restore over rows already stored', () => {
  // Each case: the rows stored before, the rows of the backup (as JSON.parse gives them), and the
  // rows the table must hold after, exactly (key order and empty keys included).
  const cas: { nom: string; avant: Ligne[]; fichier: Ligne[]; apres: Ligne[] }[] = [
    {
      nom: 'unchanged rows stay, changed ones are replaced, missing ones go, new ones come',
      avant: [
        { id: 'a', v: 1 },
        { id: 'b', v: 1 },
        { id: 'c', v: 1 },
      ],
      fichier: [
        { id: 'a', v: 1 },
        { id: 'b', v: 2 },
        { id: 'd', v: 1 },
      ],
      apres: [
        { id: 'a', v: 1 },
        { id: 'b', v: 2 },
        { id: 'd', v: 1 },
      ],
    },
    {
      nom: 'a stored key holding undefined is dropped, as the file has no such key',
      avant: [{ id: 'a', v: 1, note: undefined }],
      fichier: [{ id: 'a', v: 1 }],
      apres: [{ id: 'a', v: 1 }],
    },
    {
      nom: "the file's key order wins over the same values stored in another order",
      avant: [{ v: 1, id: 'a' }],
      fichier: [{ id: 'a', v: 1 }],
      apres: [{ id: 'a', v: 1 }],
    },
    {
      nom: 'a stored date becomes the text the file carries',
      avant: [{ id: 'a', le: new Date('2026-01-01T00:00:00.000Z') }],
      fichier: [{ id: 'a', le: '2026-01-01T00:00:00.000Z' }],
      apres: [{ id: 'a', le: '2026-01-01T00:00:00.000Z' }],
    },
    {
      nom: 'nested lists and objects compared value by value',
      avant: [
        { id: 'a', lignes: [{ q: 1 }, { q: 2 }] },
        { id: 'b', lignes: [{ q: 1 }] },
      ],
      fichier: [
        { id: 'a', lignes: [{ q: 1 }, { q: 2 }] },
        { id: 'b', lignes: [{ q: 1 }, { q: 3 }] },
      ],
      apres: [
        { id: 'a', lignes: [{ q: 1 }, { q: 2 }] },
        { id: 'b', lignes: [{ q: 1 }, { q: 3 }] },
      ],
    },
    {
      nom: 'of two rows with one key the last wins, even when the first differs from the stored one',
      avant: [
        { id: 'a', v: 1 },
        { id: 'b', v: 1 },
      ],
      fichier: [
        { id: 'a', v: 2 },
        { id: 'a', v: 1 },
        { id: 'b', v: 1 },
        { id: 'b', v: 3 },
      ],
      apres: [
        { id: 'a', v: 1 },
        { id: 'b', v: 3 },
      ],
    },
    {
      nom: 'numeric and text keys are different rows',
      avant: [
        { id: 1, v: 'nombre' },
        { id: '1', v: 'texte' },
      ],
      fichier: [{ id: '1', v: 'texte' }],
      apres: [{ id: '1', v: 'texte' }],
    },
  ];

  // Each case also among many rows that stay as they are: the result must not depend on what
  // else the table holds.
  const gardees = Array.from({ length: 20 }, (_, i) => ({ id: `z${String(i).padStart(2, '0')}`, v: 0 }));
  const parmiGardees = cas.map((c) => ({
    ...c,
    nom: `${c.nom} (among rows kept)`,
    avant: [...c.avant, ...gardees],
    fichier: [...c.fichier, ...gardees],
    apres: [...c.apres, ...gardees],
  }));

  it.each([...cas, ...parmiGardees])('$nom', async ({ avant, fichier, apres }) => {
    await base.table(TABLE).bulkPut(avant);
    const comptes = await remplacerTablesDepuisSauvegarde(base, { [TABLE]: fichier }, 'u');
    expect(comptes).toMatchObject({ tablesRestaurees: 1, lignesRestaurees: fichier.length });
    expect(await lignesStockees()).toEqual(enPaires(apres));
  });

  it('a stored key that is neither text nor number: the table is cleared and refilled', async () => {
    await base.table(TABLE).bulkPut([
      { id: ['composee', 1], v: 1 },
      { id: 'a', v: 1 },
    ]);
    await remplacerTablesDepuisSauvegarde(base, { [TABLE]: [{ id: 'a', v: 1 }] }, 'u');
    expect(await lignesStockees()).toEqual(enPaires([{ id: 'a', v: 1 }]));
  });

  it('reports the rows done from 0 up to all of them, with values in between', async () => {
    const lignes = Array.from({ length: 3 * LOT_ECRITURE + 7 }, (_, i) => ({
      id: `r${String(i).padStart(5, '0')}`,
      v: i,
    }));
    // Half of them already stored as they are: they count as done without being written.
    await base.table(TABLE).bulkPut(lignes.slice(0, LOT_ECRITURE));
    await base.table('caisse_plomberie').bulkPut([{ id: 'x' }]);
    const appels: [number, number][] = [];
    await remplacerTablesDepuisSauvegarde(base, { [TABLE]: lignes, caisse_plomberie: [] }, 'u', (f, t) =>
      appels.push([f, t]),
    );
    const total = lignes.length;
    expect(appels[0]).toEqual([0, total]);
    expect(appels.at(-1)).toEqual([total, total]);
    expect(appels.every(([, t]) => t === total)).toBe(true);
    const faites = appels.map(([f]) => f);
    expect(faites).toEqual([...faites].sort((a, b) => a - b));
    expect(faites.filter((f) => f > 0 && f < total).length).toBeGreaterThanOrEqual(2);
    expect(await base.table(TABLE).toArray()).toEqual(lignes);
    expect(await base.table('caisse_plomberie').count()).toBe(0);
  });
});

describe('reading a table in batches', () => {
  it.each([0, 1, LOT_LECTURE, 2 * LOT_LECTURE + 500])(
    '%i rows come back as one read gives them, the count moving batch by batch',
    async (n) => {
      // Written in shuffled order: the batches must follow the key order, not the writing order.
      const lignes = Array.from({ length: n }, (_, i) => ({ id: `k${String((i * 7919) % n).padStart(5, '0')}`, i }));
      await base.table(TABLE).bulkPut(lignes);
      const lots: number[] = [];
      const lues = await base.transaction('r', base.table(TABLE), () =>
        lireParLots(base.table(TABLE), (k) => lots.push(k)),
      );
      expect(lues).toEqual(await base.table(TABLE).toArray());
      expect(lots.reduce((a, b) => a + b, 0)).toBe(n);
      expect(lots.every((k) => k <= LOT_LECTURE)).toBe(true);
      expect(lots.length).toBe(Math.floor(n / LOT_LECTURE) + 1);
    },
  );
});

describe('a stored row against a row read from JSON', () => {
  const date = new Date(0);
  it.each<[string, unknown, unknown, boolean]>([
    ['same text', 'a', 'a', true],
    ['0 and -0', 0, -0, false],
    ['same object, same order', { a: 1, b: [true, null] }, { a: 1, b: [true, null] }, true],
    ['other key order', { b: 1, a: 1 }, { a: 1, b: 1 }, false],
    ['a key holding undefined', { a: 1, b: undefined }, { a: 1 }, false],
    ['a date and its text', { d: date }, { d: date.toISOString() }, false],
    ['a hole in a list', [1, , 3], [1, null, 3], false],
    ['a list and an object', [1], { 0: 1 }, false],
    ['typed array and list', new Uint8Array([1]), [1], false],
    ['null and an empty object', null, {}, false],
  ])('%s', (_nom, stockee, lue, attendu) => {
    expect(identiquesAuJson(stockee, lue)).toBe(attendu);
  });
});
