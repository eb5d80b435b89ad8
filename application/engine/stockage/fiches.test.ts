import { createHash } from 'node:crypto';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MODULES } from '../definitions/modules';
import type { BaseKorvex } from './base';
import { NOM_BASE } from './base';
import { ouvrirBaseEssai } from './essai-base';
import { chargerExemples, effacerExemples } from './exemples';
import { enregistrerFiche, enregistrerFiches, listerFiches, lireFiche, supprimerFiches } from './fiches';
import { lireJournal, verifierJournal } from './journal';
import { lireTombstones } from './tombstones';

const TABLE = 'interventions_plomberie';
let base: BaseKorvex;

beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

describe('the database', () => {
  it('has its name, version, tables in order and index lists', () => {
    expect(base.name).toBe('korvex_com_korvex_siphonix');
    expect(NOM_BASE).toBe(base.name);
    expect(base.verno).toBe(1);
    const schema = base.tables.map((t) => [t.name, [t.schema.primKey.name, ...t.schema.indexes.map((i) => i.name)]]);
    expect(schema).toEqual([
      ['comptes', ['id', 'identifiant', 'role', 'actif']],
      ['parametres', ['cle']],
      ['journal', ['id', 'horodatage', 'action', 'cible']],
      ['meta', ['cle']],
      ['formation', ['id', 'apprenant_id', 'module_id', 'etat']],
      [
        'interventions_plomberie',
        [
          'id',
          'cree_le',
          'est_exemple',
          'est_formation',
          'numero_chantier',
          'date_intervention',
          'nom_client',
          'type_intervention',
        ],
      ],
      [
        'baremes_plomberie',
        ['id', 'cree_le', 'est_exemple', 'est_formation', 'code_tarif', 'designation', 'categorie', 'cout_revient'],
      ],
      [
        'stocks_plomberie',
        ['id', 'cree_le', 'est_exemple', 'est_formation', 'code_article', 'designation', 'categorie', 'stock_actuel'],
      ],
      [
        'clients_plomberie',
        [
          'id',
          'cree_le',
          'est_exemple',
          'est_formation',
          'code_contact',
          'nom_complet',
          'categorie_contact',
          'telephone',
        ],
      ],
      [
        'caisse_plomberie',
        [
          'id',
          'cree_le',
          'est_exemple',
          'est_formation',
          'numero_piece',
          'date_operation',
          'type_operation',
          'libelle_operation',
        ],
      ],
    ]);
  });
});

describe('save record', () => {
  it('creates, then updates keeping cree_le and raising the version, with one journal line each', async () => {
    const cree = await enregistrerFiche(base, TABLE, { nom_client: 'A', quantite: 2 }, 'proprietaire');
    expect(cree).toMatchObject({
      version_enregistrement: 1,
      est_exemple: false,
      est_formation: false,
      nom_client: 'A',
    });
    expect(cree.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(cree.cree_le).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    const modifie = await enregistrerFiche(base, TABLE, { id: cree.id, nom_client: 'B' }, 'gerant');
    expect(modifie).toMatchObject({ id: cree.id, cree_le: cree.cree_le, version_enregistrement: 2, quantite: 2 });
    expect(modifie.op_uuid).not.toBe(cree.op_uuid);
    expect((await lireJournal(base)).map((l) => [l.utilisateur, l.action, l.cible, l.details])).toEqual([
      ['proprietaire', 'CREATION', `${TABLE}:${cree.id}`, 'version=1'],
      ['gerant', 'MODIFICATION', `${TABLE}:${cree.id}`, 'version=2'],
    ]);
  });

  it('is idempotent on op_uuid: one version increment and one journal line', async () => {
    const valeurs = { id: 'f1', op_uuid: 'op-1', nom_client: 'A' };
    const premier = await enregistrerFiche(base, TABLE, valeurs, 'u');
    const second = await enregistrerFiche(base, TABLE, { ...valeurs, nom_client: 'changé' }, 'u');
    expect(second).toEqual(premier);
    expect(await lireFiche(base, TABLE, 'f1')).toMatchObject({ version_enregistrement: 1, nom_client: 'A' });
    expect(await lireJournal(base)).toHaveLength(1);
  });

  it('removes the Tombstone of a saved id, except in training mode', async () => {
    await enregistrerFiche(base, TABLE, { id: 'a' }, 'u');
    await enregistrerFiche(base, TABLE, { id: 'b' }, 'u');
    await supprimerFiches(base, TABLE, ['a', 'b'], 'u');
    await enregistrerFiche(base, TABLE, { id: 'b' }, 'u', true);
    expect((await lireTombstones(base)).map((t) => t.id)).toEqual(['a', 'b']);
    await enregistrerFiche(base, TABLE, { id: 'a' }, 'u');
    expect((await lireTombstones(base)).map((t) => t.id)).toEqual(['b']);
  });

  it('writes no journal line in training mode and marks the record', async () => {
    const f = await enregistrerFiche(base, TABLE, { nom_client: 'Essai' }, 'u', true);
    expect(f.est_formation).toBe(true);
    expect(await lireJournal(base)).toHaveLength(0);
  });

  it.each([
    [true, true],
    ['true', true],
    [false, false],
    ['false', false],
    [1, false],
    [undefined, false],
  ])('stores est_exemple %j as the boolean %j', async (donne, attendu) => {
    const f = await enregistrerFiche(base, TABLE, { id: 'e', est_exemple: donne as boolean }, 'u');
    expect(f.est_exemple).toBe(attendu);
    expect((await lireFiche(base, TABLE, 'e'))?.est_exemple).toBe(attendu);
  });

  it('refuses a table that is not a module table', async () => {
    await expect(enregistrerFiche(base, 'comptes', { id: 'x' }, 'u')).rejects.toThrow('Table inconnue : comptes');
  });

  it('writes nothing when the journal append fails', async () => {
    const ajout = vi.spyOn(base.journal, 'add').mockImplementation(() => {
      throw new Error('panne');
    });
    try {
      await expect(enregistrerFiche(base, TABLE, { id: 'x' }, 'u')).rejects.toThrow('panne');
    } finally {
      ajout.mockRestore();
    }
    expect(await listerFiches(base, TABLE)).toEqual([]);
    expect(await lireJournal(base)).toEqual([]);
  });
});

describe('save records in bulk', () => {
  // New records, an update of a stored one, a repeated operation and a deleted id saved again:
  // what an import or a replay meets.
  const lot = [
    { id: 'n1', op_uuid: 'op-n1', nom_client: 'Nouveau 1', est_exemple: 'true' },
    { id: 'exist', op_uuid: 'op-maj', nom_client: 'Mis à jour' },
    { id: 'n1', op_uuid: 'op-n1', nom_client: 'rejoué' },
    { id: 'suppr', op_uuid: 'op-s', nom_client: 'Revenu' },
    { nom_client: 'Sans id' },
    { id: 'n1', op_uuid: 'op-n1-bis', quantite: 3 },
  ];

  async function preparer(b: BaseKorvex) {
    await enregistrerFiche(b, TABLE, { id: 'exist', op_uuid: 'op-0', nom_client: 'Ancien', quantite: 7 }, 'u');
    await enregistrerFiche(b, TABLE, { id: 'suppr', op_uuid: 'op-1' }, 'u');
    await supprimerFiches(b, TABLE, ['suppr', 'autre'], 'u');
  }

  // What the caller compares: everything but the instants and the generated ids.
  const sansInstants = (f: Record<string, unknown>) => {
    const reste = { ...f };
    delete reste.cree_le;
    delete reste.modifie_le;
    return f.nom_client === 'Sans id' ? { ...reste, id: 'généré', op_uuid: 'généré' } : reste;
  };
  const journal = async (b: BaseKorvex) =>
    (await lireJournal(b)).map((l) => [
      l.utilisateur,
      l.action,
      l.cible.replace(/:[0-9a-f-]{36}$/, ':généré'),
      l.details,
    ]);

  it('writes the same records, Tombstones and chained journal lines as saving them one by one', async () => {
    const unParUn = await ouvrirBaseEssai();
    await preparer(unParUn);
    await preparer(base);
    const attendus: Record<string, unknown>[] = [];
    for (const valeurs of lot) attendus.push(await enregistrerFiche(unParUn, TABLE, valeurs, 'import'));
    const obtenus = await enregistrerFiches(base, TABLE, lot, 'import');

    expect(obtenus.map(sansInstants)).toEqual(attendus.map(sansInstants));
    // Sorted once the generated ids are masked, so that they do not decide the order.
    const parId = (l: Record<string, unknown>[]) =>
      l.map(sansInstants).sort((a, b) => String(a.id).localeCompare(String(b.id)));
    expect(parId(await listerFiches(base, TABLE))).toEqual(parId(await listerFiches(unParUn, TABLE)));
    expect(await lireFiche(base, TABLE, 'n1')).toMatchObject({
      version_enregistrement: 2,
      quantite: 3,
      est_exemple: true,
    });
    expect((await lireTombstones(base)).map((t) => t.id)).toEqual(['autre']);
    expect(await journal(base)).toEqual(await journal(unParUn));
    expect((await journal(base)).slice(3)).toEqual([
      ['import', 'CREATION', `${TABLE}:n1`, 'version=1'],
      ['import', 'MODIFICATION', `${TABLE}:exist`, 'version=2'],
      ['import', 'CREATION', `${TABLE}:suppr`, 'version=1'],
      ['import', 'CREATION', `${TABLE}:généré`, 'version=1'],
      ['import', 'MODIFICATION', `${TABLE}:n1`, 'version=2'],
    ]);
    expect(await verifierJournal(base)).toEqual({ intact: true, total: 8 });
  });

  it('writes nothing at all when one record of the batch cannot be stored', async () => {
    const illisible = { id: 'mauvais', nom_client: () => 'pas une valeur' } as unknown as Record<string, string>;
    await expect(enregistrerFiches(base, TABLE, [{ id: 'a' }, illisible, { id: 'b' }], 'import')).rejects.toThrow();
    expect(await listerFiches(base, TABLE)).toEqual([]);
    expect(await lireJournal(base)).toEqual([]);
  });
});

describe('delete records', () => {
  it('returns 0 and writes nothing for an empty selection', async () => {
    expect(await supprimerFiches(base, TABLE, [], 'u')).toBe(0);
    expect(await lireJournal(base)).toHaveLength(0);
    expect(await base.meta.count()).toBe(0);
  });

  it('keeps the last 2 000 Tombstones and replaces an older one in place', async () => {
    const ids = Array.from({ length: 2001 }, (_, i) => `id-${i}`);
    expect(await supprimerFiches(base, TABLE, ids, 'premier')).toBe(2001);
    let liste = await lireTombstones(base);
    expect(liste).toHaveLength(2000);
    expect([liste[0].id, liste[1999].id]).toEqual(['id-1', 'id-2000']);
    await supprimerFiches(base, TABLE, ['id-5'], 'second');
    liste = await lireTombstones(base);
    expect(liste).toHaveLength(2000);
    expect(liste[4]).toMatchObject({ table: TABLE, id: 'id-5', deleted_by: 'second' });
    expect(liste[4].deleted_at >= liste[3].deleted_at).toBe(true);
    expect((await lireJournal(base)).map((l) => [l.action, l.cible, l.details])).toEqual([
      ['SUPPRESSION_GROUPEE', TABLE, 'nb=2001'],
      ['SUPPRESSION_GROUPEE', TABLE, 'nb=1'],
    ]);
  });
});

describe('examples', () => {
  it('loads 15 then 0, and recreates only a deleted one', async () => {
    expect(await chargerExemples(base, 'u')).toBe(15);
    expect(await chargerExemples(base, 'u')).toBe(0);
    const premier = await lireFiche(base, TABLE, 'ex-module1-1');
    expect(premier).toMatchObject({
      op_uuid: 'op-ex-module1-1',
      version_enregistrement: 1,
      est_exemple: true,
      est_formation: false,
      montant_total: 520000,
      reste_a_payer: 220000,
    });
    await supprimerFiches(base, TABLE, ['ex-module1-2'], 'u');
    expect(await chargerExemples(base, 'u')).toBe(1);
    expect(await lireFiche(base, TABLE, 'ex-module1-2')).toBeDefined();
    for (const m of MODULES) {
      expect((await listerFiches(base, m.table)).map((f) => f.id).sort()).toEqual(
        [1, 2, 3].map((p) => `ex-${m.id}-${p}`),
      );
    }
    expect((await lireJournal(base)).filter((l) => l.action === 'GENERATION_EXEMPLES').map((l) => l.details)).toEqual([
      'nb=15',
      'nb=0',
      'nb=1',
    ]);
  });

  it('clears examples but keeps an edited one, without Tombstones', async () => {
    await chargerExemples(base, 'u');
    await enregistrerFiche(base, 'stocks_plomberie', { id: 'ex-module3-2', est_exemple: false, stock_actuel: 9 }, 'u');
    await enregistrerFiche(base, TABLE, { nom_client: 'Réel', est_exemple: false }, 'u');
    expect(await effacerExemples(base, 'u')).toBe(14);
    expect((await listerFiches(base, 'stocks_plomberie')).map((f) => f.id)).toEqual(['ex-module3-2']);
    expect(await listerFiches(base, TABLE)).toHaveLength(1);
    expect(await lireTombstones(base)).toEqual([]);
    expect((await lireJournal(base)).at(-1)).toMatchObject({ action: 'EFFACEMENT_EXEMPLES', details: 'nb=14' });
  });
});

describe('the first journal line', () => {
  it('chains to 64 zeros and carries the SHA-256 of its chaining text', async () => {
    await enregistrerFiche(base, TABLE, { id: 'a|b' }, 'proprio');
    const [ligne] = await lireJournal(base);
    const texte = ['0'.repeat(64), ligne.horodatage, 'proprio', 'CREATION', `${TABLE}:a|b`, 'version=1'].join('|');
    expect(ligne.hash_precedent).toBe('0'.repeat(64));
    expect(ligne.hash_courant).toBe(createHash('sha256').update(texte, 'utf8').digest('hex'));
  });
});
