import { beforeEach, describe, expect, it } from 'vitest';
import { MODULES } from '../engine/definitions';
import {
  enregistrerFiche,
  lireFiche,
  lireJournal,
  lireTombstones,
  listerFiches,
  supprimerFiches,
  verifierJournal,
  type BaseKorvex,
} from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import type { Resultat } from '../resultat';
import { lignesComparaison, type Conflit, type FicheEchangee } from './conflits';
import {
  construirePaquet,
  exporterPaquet,
  fusionnerTable,
  importerPaquet,
  resoudreConflit,
  type PaquetSync,
} from './paquet-sync';

const T = 'interventions_plomberie';

let a: BaseKorvex;
let b: BaseKorvex;

beforeEach(async () => {
  [a, b] = [await ouvrirBaseEssai(), await ouvrirBaseEssai()];
});

async function texteDe(base: BaseKorvex): Promise<string> {
  return JSON.stringify(await construirePaquet(base, 'SPX-ESSAI001'), null, 2);
}

async function instantane(base: BaseKorvex) {
  const tables: Record<string, unknown[]> = {};
  for (const m of MODULES) tables[m.table] = await listerFiches(base, m.table);
  return { tables, tombstones: await lireTombstones(base), journal: await lireJournal(base) };
}

/** The same record on both copies, as if B had received A's first version. */
async function partager(id: string, valeurs: Record<string, unknown> = {}): Promise<void> {
  await enregistrerFiche(a, T, { id, nom_client: 'Départ', ...valeurs }, 'u');
  expect((await importerPaquet(b, await texteDe(a), 'u')).ok).toBe(true);
}

const fiche = (valeurs: Record<string, unknown>): FicheEchangee => ({
  id: 'x',
  op_uuid: 'op-1',
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: '2026-01-01T00:00:00.000Z',
  version_enregistrement: 2,
  est_exemple: false,
  est_formation: false,
  nom_client: 'Mbemba',
  ...valeurs,
});

describe('merge of one table', () => {
  it.each([
    ['an unknown id is added', [], fiche({}), 'ajoutes'],
    ['a higher count replaces', [fiche({})], fiche({ version_enregistrement: 3, nom_client: 'Autre' }), 'remplaces'],
    ['a lower count is ignored', [fiche({ version_enregistrement: 3 })], fiche({ nom_client: 'Autre' }), 'rien'],
    ['equal counts, other values: conflict', [fiche({})], fiche({ nom_client: 'Autre' }), 'conflits'],
    [
      'equal counts differing in instant and operation only: nothing',
      [fiche({})],
      fiche({ modifie_le: '2027-01-01T00:00:00.000Z', op_uuid: 'op-2' }),
      'rien',
    ],
    [
      'equal counts differing in creation only: conflict',
      [fiche({})],
      fiche({ cree_le: '2025-01-01T00:00:00.000Z' }),
      'conflits',
    ],
    [
      'same values with keys in another order: conflict',
      [fiche({})],
      { nom_client: 'Mbemba', ...fiche({}) },
      'conflits',
    ],
    [
      'no count on both sides, other values: conflict',
      [fiche({ version_enregistrement: undefined })],
      fiche({ version_enregistrement: undefined, nom_client: 'Autre' }),
      'conflits',
    ],
    [
      'no count on one side only: nothing',
      [fiche({ version_enregistrement: undefined })],
      fiche({ nom_client: 'Autre' }),
      'rien',
    ],
  ])('%s', (_cas, locales, entrante, attendu) => {
    const fusion = fusionnerTable(locales, [entrante], T);
    const groupes = { ajoutes: fusion.ajoutes, remplaces: fusion.remplaces, conflits: fusion.conflits };
    for (const [nom, liste] of Object.entries(groupes)) expect(liste.length, nom).toBe(nom === attendu ? 1 : 0);
    if (attendu === 'conflits') {
      expect(fusion.conflits[0]).toEqual({ table: T, id: 'x', local: locales[0], distant: entrante, source: 'paquet' });
    }
  });

  it('a conflict in creation instant only shows no highlighted row', () => {
    const { conflits } = fusionnerTable([fiche({})], [fiche({ cree_le: '2025-01-01T00:00:00.000Z' })], T);
    const lignes = lignesComparaison(conflits[0]);
    expect(lignes.map((l) => [l.libelle, l.local, l.distant, l.differe])).toEqual([
      ['Client / Propriétaire', 'Mbemba', 'Mbemba', false],
    ]);
  });
});

describe('package export', () => {
  it('writes every non-training record and the Tombstones, keys in order, under its file name', async () => {
    await enregistrerFiche(a, T, { id: 'r1' }, 'u');
    await enregistrerFiche(a, T, { id: 'f1' }, 'u', true);
    await enregistrerFiche(a, 'caisse_plomberie', { id: 'p1' }, 'u');
    await supprimerFiches(a, 'caisse_plomberie', ['p1'], 'u');
    const fichiers: { nom: string; texte: string }[] = [];
    const enregistrer = async (nom: string, _type: string, contenu: string): Promise<Resultat<string>> => {
      fichiers.push({ nom, texte: Buffer.from(contenu, 'base64').toString('utf8') });
      return { ok: true, valeur: `/D/${nom}`, message: `Fichier enregistré dans : /D/${nom}` };
    };
    const resultat = await exporterPaquet(a, {
      enregistrer,
      maintenant: new Date(1772352930123),
      appareil: 'SPX-AB12CD34',
    });
    expect(resultat).toMatchObject({
      ok: true,
      message:
        'Paquet de synchronisation exporté (incluant 1 suppression(s)). Fichier enregistré dans : /D/sync-spx-1772352930123.json',
    });
    const paquet = JSON.parse(fichiers[0].texte) as PaquetSync;
    expect(fichiers[0].texte).toBe(JSON.stringify(paquet, null, 2));
    expect(Object.keys(paquet)).toEqual(['version_format', 'appareil_emetteur', 'genere_le', 'tables', 'tombstones']);
    expect(Object.keys(paquet.tables)).toEqual(MODULES.map((m) => m.table));
    expect(paquet.tables[T].map((f) => f.id)).toEqual(['r1']);
    expect(paquet.tombstones.map((t) => t.id)).toEqual(['p1']);

    const echoue = await exporterPaquet(a, {
      enregistrer: async () => ({ ok: false, message: "Échec d'enregistrement Windows : disque plein" }),
    });
    expect(echoue).toMatchObject({ ok: true, message: "Échec d'enregistrement Windows : disque plein" });
  });
});

describe('package import between two stores', () => {
  it('on the device that exported it, with no change, reports nothing to do', async () => {
    await partager('c1');
    await supprimerFiches(a, T, ['c1'], 'u');
    await enregistrerFiche(a, T, { id: 'c2' }, 'u');
    const resultat = await importerPaquet(a, await texteDe(a), 'u');
    expect(resultat).toMatchObject({
      ok: true,
      message: 'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.',
    });
  });

  it('replaces the copy written less often, in both directions, without a conflict', async () => {
    await partager('c1');
    await enregistrerFiche(a, T, { id: 'c1', nom_client: 'A deux' }, 'u');
    await enregistrerFiche(a, T, { id: 'c1', nom_client: 'A trois' }, 'u');
    await enregistrerFiche(b, T, { id: 'c1', nom_client: 'B deux' }, 'u');
    const [versA, versB] = [await texteDe(a), await texteDe(b)];

    expect(await importerPaquet(b, versA, 'u')).toMatchObject({ ok: true, valeur: { remplaces: 1, conflits: [] } });
    expect(await lireFiche(b, T, 'c1')).toEqual(await lireFiche(a, T, 'c1'));
    const surA = await lireFiche(a, T, 'c1');
    expect(await importerPaquet(a, versB, 'u')).toMatchObject({ ok: true, valeur: { remplaces: 0, conflits: [] } });
    expect(await lireFiche(a, T, 'c1')).toEqual(surA);
  });

  it('applies Tombstones before merging, even over a higher local version, and journals them', async () => {
    await partager('c1');
    await partager('c2');
    await enregistrerFiche(b, T, { id: 'c1', nom_client: 'B deux' }, 'u');
    await enregistrerFiche(b, T, { id: 'c1', nom_client: 'B trois' }, 'u');
    await supprimerFiches(a, T, ['c1'], 'u');
    await enregistrerFiche(a, 'baremes_plomberie', { id: 'n1' }, 'u');

    const resultat = await importerPaquet(b, await texteDe(a), 'gerant');
    expect(resultat).toMatchObject({
      ok: true,
      message: 'Synchronisation : 1 ajouté(s), 0 mis à jour, 1 supprimé(s), 0 conflit(s) à arbitrer.',
    });
    expect((await listerFiches(b, T)).map((f) => f.id)).toEqual(['c2']);
    expect((await lireTombstones(b)).map((t) => [t.id, t.deleted_by])).toEqual([['c1', 'u']]);
    const derniere = (await lireJournal(b)).at(-1);
    expect([derniere?.utilisateur, derniere?.action, derniere?.details]).toEqual(['gerant', 'SYNC_TOMBSTONES', 'nb=1']);
    expect(await verifierJournal(b)).toMatchObject({ intact: true });
  });

  it('stores added and replaced records exactly as they came, with no journal line of their own', async () => {
    await enregistrerFiche(a, T, { id: 'c1' }, 'u');
    const avant = (await lireJournal(b)).length;
    await importerPaquet(b, await texteDe(a), 'u');
    expect(await lireFiche(b, T, 'c1')).toEqual(await lireFiche(a, T, 'c1'));
    expect(await lireJournal(b)).toHaveLength(avant);
  });

  it('never exports training records, but local training records take part in the merge', async () => {
    await enregistrerFiche(a, T, { id: 'c1', nom_client: 'Réel' }, 'u');
    await enregistrerFiche(a, T, { id: 'f1' }, 'u', true);
    await enregistrerFiche(b, T, { id: 'c1', nom_client: 'Exercice' }, 'u', true);
    const resultat = await importerPaquet(b, await texteDe(a), 'u');
    expect(resultat.ok && resultat.valeur.conflits.map((c) => c.id)).toEqual(['c1']);
    expect(await lireFiche(b, T, 'f1')).toBeUndefined();
  });

  it.each([
    [
      'a record without id in the last table',
      (p: PaquetSync) => p.tables.caisse_plomberie.push({ libelle_operation: 'x' }),
    ],
    ['a record that is not an object', (p: PaquetSync) => (p.tables.caisse_plomberie as unknown[]).push(42)],
  ])('leaves the store as it was when the package fails part-way: %s', async (_cas, abimer) => {
    await partager('c1');
    await partager('c2');
    await supprimerFiches(a, T, ['c1'], 'u');
    await enregistrerFiche(a, T, { id: 'c2', nom_client: 'plus récent' }, 'u');
    await enregistrerFiche(a, 'baremes_plomberie', { id: 'n1' }, 'u');
    const paquet = await construirePaquet(a, 'SPX-ESSAI001');
    abimer(paquet);
    const avant = await instantane(b);

    expect(await importerPaquet(b, JSON.stringify(paquet), 'u')).toEqual({
      ok: false,
      message: 'Fichier de synchronisation invalide.',
    });
    expect(await instantane(b)).toEqual(avant);
  });

  it.each([
    ['not JSON', '{"tables": ', false],
    ['a JSON text that is not an object', '"paquet"', false],
    ['no tables and no Tombstones', '{"version_format": 1}', true],
    [
      'an empty Tombstone list and tables that are not a list',
      '{"tombstones": [], "tables": {"interventions_plomberie": "x"}}',
      true,
    ],
  ])('%s', async (_cas, texte, accepte) => {
    await partager('c1');
    const avant = await instantane(b);
    const resultat = await importerPaquet(b, texte, 'u');
    expect(resultat).toMatchObject(
      accepte
        ? { ok: true, message: 'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.' }
        : { ok: false, message: 'Fichier de synchronisation invalide.' },
    );
    expect(await instantane(b)).toEqual(avant);
  });
});

describe('conflict resolution', () => {
  /** Three records edited once on each side from version 1: three conflicts on B. */
  async function troisConflits(): Promise<{ paquet: string; conflits: Conflit[] }> {
    for (const id of ['c1', 'c2', 'c3']) {
      await partager(id);
      await enregistrerFiche(a, T, { id, nom_client: `A ${id}` }, 'u');
      await enregistrerFiche(b, T, { id, nom_client: `B ${id}` }, 'u');
    }
    const paquet = await texteDe(a);
    const resultat = await importerPaquet(b, paquet, 'u');
    if (!resultat.ok) throw new Error(resultat.message);
    return { paquet, conflits: resultat.valeur.conflits };
  }

  it.each([
    ['local', 'B c1', 'CONFLIT_RESOLU_LOCAL', 'Conflit résolu sur c1 (version locale conservée).'],
    ['distant', 'A c1', 'CONFLIT_RESOLU_DISTANT', 'Conflit résolu sur c1 (version distante appliquée).'],
  ] as const)('choosing %s stores that side at version 3 with a new operation', async (choix, nom, action, message) => {
    const { conflits } = await troisConflits();
    const [premier] = conflits;
    expect(premier.local.version_enregistrement).toBe(2);
    const resultat = await resoudreConflit(b, premier, choix, 'gerant', new Date('2026-05-01T10:00:00.000Z'));
    expect(resultat).toMatchObject({ ok: true, message });

    const stockee = await lireFiche(b, T, 'c1');
    const choisie = choix === 'local' ? premier.local : premier.distant;
    expect(stockee).toEqual({
      ...choisie,
      version_enregistrement: 3,
      op_uuid: expect.stringMatching(/^[0-9a-f-]{36}$/),
      modifie_le: '2026-05-01T10:00:00.000Z',
    });
    expect(stockee?.nom_client).toBe(nom);
    expect(stockee?.op_uuid).not.toBe(premier.local.op_uuid);
    expect(stockee?.op_uuid).not.toBe(premier.distant.op_uuid);
    const derniere = (await lireJournal(b)).at(-1);
    expect([derniere?.utilisateur, derniere?.action, derniere?.cible, derniere?.details]).toEqual([
      'gerant',
      action,
      `${T}:c1`,
      'version=3',
    ]);
    // At the next exchange the resolved record replaces A's copy instead of conflicting again.
    const retour = await importerPaquet(a, await texteDe(b), 'u');
    expect(retour.ok && [retour.valeur.remplaces, retour.valeur.conflits.map((c) => c.id)]).toEqual([1, ['c2', 'c3']]);
  });

  it('after a reload in the middle of the decisions, the same package raises only the undecided ones', async () => {
    const { paquet, conflits } = await troisConflits();
    expect(conflits.map((c) => c.id)).toEqual(['c1', 'c2', 'c3']);
    expect((await resoudreConflit(b, conflits[0], 'local', 'u')).ok).toBe(true);
    // The pending list was in memory: after the reload only the package can raise them again.
    const apres = await importerPaquet(b, paquet, 'u');
    expect(apres.ok && apres.valeur.conflits.map((c) => c.id)).toEqual(['c2', 'c3']);
  });

  it('keeping the other side over a deletion made here forgets its Tombstone', async () => {
    const { conflits } = await troisConflits();
    const [premier] = conflits;
    await supprimerFiches(b, T, ['c1'], 'u');
    expect((await lireTombstones(b)).map((t) => t.id)).toContain('c1');
    const resultat = await resoudreConflit(b, { ...premier, supprime: 'local' }, 'distant', 'u');
    expect(resultat.ok).toBe(true);
    expect((await lireFiche(b, T, 'c1'))?.nom_client).toBe('A c1');
    expect((await lireTombstones(b)).map((t) => t.id)).not.toContain('c1');
    expect(await verifierJournal(b)).toMatchObject({ intact: true });
  });

  it('a failed resolution writes nothing', async () => {
    const { conflits } = await troisConflits();
    const avant = await instantane(b);
    const resultat = await resoudreConflit(b, { ...conflits[0], table: 'comptes' }, 'local', 'u');
    expect(resultat).toEqual({ ok: false, message: 'Résolution du conflit impossible : table inconnue : comptes' });
    expect(await instantane(b)).toEqual(avant);
  });
});
