import { beforeEach, describe, expect, it } from 'vitest';
import type { Fiche } from '../engine/definitions/types';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import type { BaseKorvex } from '../engine/stockage';
import { ficheDe } from './essai-rapports';
import { jetonLecture, lireTablesMemorisees, retenirTables } from './memoire-tables';

const CAISSE = 'caisse_plomberie';
const STOCKS = 'stocks_plomberie';
let base: BaseKorvex;
const ecrire = (id: string) => base.table<Fiche, string>(CAISSE).put(ficheDe('module5', { id }) as Fiche);
const ids = async () => (await lireTablesMemorisees(base, [CAISSE]))[CAISSE].map((f) => f.id).sort();

beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

describe('tables kept in memory for the reports', () => {
  it('are read once, then served again until a write touches their table', async () => {
    await ecrire('a');
    const premiere = await lireTablesMemorisees(base, [CAISSE, STOCKS]);
    expect((await lireTablesMemorisees(base, [CAISSE, STOCKS]))[CAISSE]).toBe(premiere[CAISSE]);

    await ecrire('b');
    const apres = await lireTablesMemorisees(base, [CAISSE, STOCKS]);
    expect(apres[CAISSE].map((f) => f.id).sort()).toEqual(['a', 'b']);
    // The other table was not touched: still the same copy.
    expect(apres[STOCKS]).toBe(premiere[STOCKS]);
  });

  it('do not keep a read that a write overtook', async () => {
    await ecrire('a');
    const jeton = jetonLecture(base, [CAISSE]);
    const ancienne = { [CAISSE]: await base.table<Fiche, string>(CAISSE).toArray() };
    await ecrire('b');
    retenirTables(base, jeton, ancienne);
    expect(await ids()).toEqual(['a', 'b']);
  });

  it('keep a read handed over by another screen when nothing was written since', async () => {
    const jeton = jetonLecture(base, [CAISSE]);
    const donnee = { [CAISSE]: [ficheDe('module5', { id: 'z' }) as Fiche] };
    retenirTables(base, jeton, donnee);
    expect(await ids()).toEqual(['z']);
  });
});
