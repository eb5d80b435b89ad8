// Training records sit in the real tables: every output that counts, lists, exports, shares or
// saves real data is read before and after a training session and must not move.
import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it } from 'vitest';
import { depotLocal } from './depot-local';
import { exporterCsv } from '../documents/csv';
import { MODULES } from '../engine/definitions';
import type { Fiche } from '../engine/definitions/types';
import { chargerFiches } from '../engine/ecran-module/chargement';
import {
  chargerExemples,
  enregistrerFiche,
  lireJournal,
  lireTombstones,
  listerFiches,
  obtenirBase,
  supprimerFiches,
  type BaseKorvex,
} from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import type { Resultat } from '../resultat';
import { construirePaquet } from '../safety/paquet-sync';
import { exporterSauvegarde, restaurerSauvegarde } from '../safety/sauvegarde';
import { construireSnapshot } from '../sharing/principal';
import { compterFichesFormation } from '../training/isolement';

const INSTANT = new Date('2027-02-03T10:00:00.000Z');
let base: BaseKorvex;

beforeEach(async () => {
  base = await obtenirBase();
  await Promise.all([...MODULES.map((m) => base.table(m.table).clear()), base.journal.clear(), base.meta.clear()]);
});

async function csvDe(fiches: readonly Fiche[], moduleId: string): Promise<string> {
  const module = MODULES.find((m) => m.id === moduleId)!;
  let texte = '';
  const enregistrer = async (_nom: string, _type: string, contenuBase64: string): Promise<Resultat<string>> => {
    texte = Buffer.from(contenuBase64, 'base64').toString('utf8');
    return { ok: true, valeur: '', message: '' };
  };
  await exporterCsv(module, fiches, { enregistrer, maintenant: INSTANT });
  return texte;
}

/** Tombstones are checked on their own: deleting a training record writes one too. */
function sansTombstones(valeur: { tombstones: unknown }): Record<string, unknown> {
  const copie: Record<string, unknown> = { ...valeur };
  delete copie.tombstones;
  return copie;
}

const listesReelles = () => Promise.all(MODULES.map(async (m) => (await chargerFiches(m, false, null)).fiches));

/** Every output that shows or carries real data, by name; tombstones apart (see below). */
const SORTIES: ReadonlyArray<[string, (b: BaseKorvex) => Promise<unknown>]> = [
  ['dashboard counts', (b) => depotLocal(async () => b).compterFiches()],
  ['module lists', listesReelles],
  [
    'module indicators',
    async () =>
      (await listesReelles()).map((fiches, i) =>
        MODULES[i].indicateurs.map((ind) => [ind.libelle, ind.formule(fiches)]),
      ),
  ],
  ['CSV exports', async () => Promise.all((await listesReelles()).map((f, i) => csvDe(f, MODULES[i].id)))],
  ['sync package', async (b) => sansTombstones(await construirePaquet(b, 'SPX-ESSAI001', INSTANT))],
  ['sharing snapshot', async (b) => sansTombstones(await construireSnapshot(b, { nomOrganisme: 'Essai' }))],
  [
    'secondary device lists from the snapshot',
    async (b) => {
      const { tables } = await construireSnapshot(b, {});
      return Promise.all(
        MODULES.map(async (m) => (await chargerFiches(m, false, tables as Record<string, Fiche[]>)).fiches),
      );
    },
  ],
];

async function lireSorties(b: BaseKorvex): Promise<Record<string, unknown>> {
  const sorties: Record<string, unknown> = {};
  for (const [nom, lire] of SORTIES) sorties[nom] = await lire(b);
  return sorties;
}

async function lignesReelles(b: BaseKorvex): Promise<Record<string, Fiche[]>> {
  const tables: Record<string, Fiche[]> = {};
  for (const m of MODULES) tables[m.table] = (await listerFiches(b, m.table)).filter((f) => f.est_formation !== true);
  return tables;
}

/** A training session: two copies of each module's first example, one edited, one deleted. */
async function seanceFormation(b: BaseKorvex): Promise<{ gardees: string[]; supprimees: string[] }> {
  const gardees: string[] = [];
  const supprimees: string[] = [];
  for (const m of MODULES) {
    const valeurs = { ...m.exemples![0] };
    const premiere = await enregistrerFiche(b, m.table, valeurs, 'patron', true);
    const seconde = await enregistrerFiche(b, m.table, valeurs, 'patron', true);
    await enregistrerFiche(b, m.table, { ...premiere, [m.champs[0].cle]: 'Modifiée en formation' }, 'patron', true);
    gardees.push(premiere.id);
    supprimees.push(seconde.id);
  }
  return { gardees, supprimees };
}

describe('training records never leak into real data', () => {
  it('leave every count, list, indicator, export, package and snapshot as they were', async () => {
    await chargerExemples(base, 'patron');
    const avant = await lireSorties(base);
    const reellesAvant = await lignesReelles(base);
    const journalAvant = (await lireJournal(base)).length;

    const { supprimees } = await seanceFormation(base);
    expect(await compterFichesFormation(base)).toEqual(Object.fromEntries(MODULES.map((m) => [m.id, 2])));
    // The training copies carry the examples' amounts: any leak doubles a figure below.
    const pendant = await lireSorties(base);
    for (const [nom] of SORTIES) expect([nom, pendant[nom]]).toEqual([nom, avant[nom]]);
    expect((await lireJournal(base)).length).toBe(journalAvant);

    // Leaving training: the deletions made there go through the store like any other.
    for (const [i, m] of MODULES.entries()) await supprimerFiches(base, m.table, [supprimees[i]], 'patron');
    const apres = await lireSorties(base);
    for (const [nom] of SORTIES) expect([nom, apres[nom]]).toEqual([nom, avant[nom]]);
    expect(await lignesReelles(base)).toEqual(reellesAvant);
    // Only the deleted training ids were tombstoned: no real record is marked deleted for a peer.
    expect((await lireTombstones(base)).map((t) => t.id).sort()).toEqual([...supprimees].sort());
  });

  it('shows training records only to the module screen in training mode', async () => {
    await chargerExemples(base, 'patron');
    const { gardees } = await seanceFormation(base);
    const enFormation = await Promise.all(MODULES.map(async (m) => (await chargerFiches(m, true, null)).fiches));
    expect(enFormation.map((f) => f.map((x) => x.id))).toEqual(
      MODULES.map((_, i) => expect.arrayContaining([gardees[i]])),
    );
    expect(enFormation.flat().every((f) => f.est_formation === true)).toBe(true);
    // A snapshot carrying a training record (an older principal) still shows none on a secondary.
    const tables = { [MODULES[0].table]: [{ id: 'x', est_formation: true } as unknown as Fiche] };
    expect((await chargerFiches(MODULES[0], false, tables)).fiches).toEqual([]);
  });

  it('a backup keeps training records flagged, so a restore counts and shares real data only', async () => {
    await chargerExemples(base, 'patron');
    await seanceFormation(base);
    const attendu = await lireSorties(base);
    let texte = '';
    const enregistrer = async (_n: string, _t: string, contenuBase64: string): Promise<Resultat<string>> => {
      texte = Buffer.from(contenuBase64, 'base64').toString('utf8');
      return { ok: true, valeur: '', message: '' };
    };
    const sauvegarde = await exporterSauvegarde(base, {
      structure: { nomOrganisme: 'Essai' } as never,
      phrase: 'phrase-essai',
      enregistrer,
      maintenant: INSTANT,
      iterations: 1_000,
    });
    expect(sauvegarde.ok).toBe(true);

    const autre = await ouvrirBaseEssai();
    const restauree = await restaurerSauvegarde(autre, texte, 'phrase-essai', 'patron');
    expect(restauree.ok).toBe(true);
    expect(await compterFichesFormation(autre)).toEqual(await compterFichesFormation(base));
    for (const nom of ['dashboard counts', 'sync package', 'sharing snapshot']) {
      const lire = SORTIES.find(([n]) => n === nom)![1];
      expect([nom, await lire(autre)]).toEqual([nom, attendu[nom]]);
    }
  });
});
