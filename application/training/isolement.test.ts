import { beforeEach, describe, expect, it } from 'vitest';
import { MODULES } from '../engine/definitions';
import { enregistrerFiche, lireJournal, lireTombstones, listerFiches, supprimerFiches } from '../engine/stockage';
import type { BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { depotFormationLocal } from './depot-formation';
import {
  compterFichesFormation,
  compterFichesReelles,
  estFicheFormation,
  fichesDuMode,
  fichesReelles,
  tablesSansFormation,
} from './isolement';
import { noterEvaluation, questionsModule, resultatsApprenant } from './parcours';

const [CHANTIERS, , , , CAISSE] = MODULES;
let base: BaseKorvex;

beforeEach(async () => {
  base = await ouvrirBaseEssai();
});

/** Two real job sites, three training ones, and one training cash entry. */
async function remplir() {
  const chantier = (numero: string, montant: number) => ({
    numero_chantier: numero,
    nom_client: 'Client',
    montant_total: montant,
    montant_verse: 0,
    reste_a_payer: montant,
    statut: CHANTIERS.champs.find((c) => c.type === 'statut')?.options?.[0] ?? '',
  });
  await enregistrerFiche(base, CHANTIERS.table, chantier('CH-1', 100_000), 'patron');
  await enregistrerFiche(base, CHANTIERS.table, chantier('CH-2', 50_000), 'patron');
  for (const n of [1, 2, 3]) {
    await enregistrerFiche(base, CHANTIERS.table, chantier(`FORM-${n}`, 9_000_000), 'patron', true);
  }
  await enregistrerFiche(base, CAISSE.table, { libelle_operation: 'Exercice' }, 'patron', true);
}

describe('training records kept apart', () => {
  it('are left out of the counts, the shared tables and the indicators, and shown only in training', async () => {
    await remplir();
    expect(await compterFichesReelles(base)).toEqual({
      module1: 2,
      module2: 0,
      module3: 0,
      module4: 0,
      module5: 0,
    });
    expect(await compterFichesFormation(base)).toEqual({
      module1: 3,
      module2: 0,
      module3: 0,
      module4: 0,
      module5: 1,
    });

    const tables = await tablesSansFormation(base);
    expect(Object.keys(tables)).toEqual(MODULES.map((m) => m.table));
    expect(tables[CHANTIERS.table].map((f) => f.numero_chantier).sort()).toEqual(['CH-1', 'CH-2']);
    expect(tables[CAISSE.table]).toEqual([]);

    const toutes = await listerFiches(base, CHANTIERS.table);
    const reelles = fichesReelles(toutes);
    // The training amounts are huge: any leak would show in the indicator values.
    expect(CHANTIERS.indicateurs.map((i) => [i.libelle, i.formule(reelles)])).toEqual([
      ['Montant chantiers & factures', 150_000],
      ['Solde à percevoir', 150_000],
      ['Chantiers en cours', 2],
      ['Chantiers enregistrés', 2],
    ]);
    expect(
      fichesDuMode(toutes, true)
        .map((f) => f.numero_chantier)
        .sort(),
    ).toEqual(['FORM-1', 'FORM-2', 'FORM-3']);
  });

  it('writes no journal line and leaves a tombstone in place when saved in training', async () => {
    await enregistrerFiche(base, CHANTIERS.table, { id: 'r1', numero_chantier: 'CH-1' }, 'patron');
    await supprimerFiches(base, CHANTIERS.table, ['r1'], 'patron');
    const lignesAvant = (await lireJournal(base)).length;
    await enregistrerFiche(base, CHANTIERS.table, { id: 'r1', numero_chantier: 'FORM' }, 'patron', true);
    await enregistrerFiche(base, CHANTIERS.table, { numero_chantier: 'FORM-2' }, 'patron', true);
    expect((await lireJournal(base)).length).toBe(lignesAvant);
    expect((await lireTombstones(base)).map((t) => t.id)).toEqual(['r1']);
    expect(await compterFichesReelles(base)).toMatchObject({ module1: 0 });
  });

  it('reads only an explicit true as a training flag', () => {
    const cas: Array<[unknown, boolean]> = [
      [true, true],
      [false, false],
      ['true', false],
      [1, false],
      [undefined, false],
    ];
    for (const [drapeau, attendu] of cas)
      expect([drapeau, estFicheFormation({ est_formation: drapeau })]).toEqual([drapeau, attendu]);
  });
});

describe('training results in the store', () => {
  it('are written to `formation` and read back for their learner only', async () => {
    const depot = depotFormationLocal(async () => base);
    const bonnes = questionsModule(CHANTIERS).map((q) => q.correcte);
    for (const apprenant of ['Awa', 'Paul']) {
      const r = noterEvaluation({
        module: CHANTIERS,
        apprenant,
        reponses: bonnes,
        stocke: undefined,
        maintenant: new Date(2027, 0, 5),
      });
      if (!r.ok) throw new Error(r.message);
      await depot.ecrireResultat(r.valeur.ligne);
    }
    const awa = resultatsApprenant(await depot.lireResultats(), 'Awa');
    expect(awa.module1).toMatchObject({ id: 'Awa::module1', note: 20, etat: 'reussi', date_reussite: '05/01/2027' });
    expect(Object.keys(awa)).toEqual(['module1']);
    // The results table is no module table: the real counts do not see it either.
    expect(await compterFichesReelles(base)).toMatchObject({ module1: 0 });
  });
});
