import { describe, expect, it } from 'vitest';
import { MODULES } from '../engine/definitions';
import type { ModuleDefinition } from '../engine/definitions';
import {
  apprenantDuCompte,
  badgeModule,
  demandeCertificat,
  demandeDiplome,
  etatModule,
  noterEvaluation,
  progression,
  questionsModule,
  referenceCertificat,
  referenceDiplome,
  resultatsApprenant,
  texteNote,
  type Reponses,
  type ResultatFormation,
} from './parcours';

const MODULE1 = MODULES[0];
// 12 March 2027, 10:00 local time; its milliseconds end in 4321 below.
const JOUR = new Date(2027, 2, 12, 10, 0, 0);
const INSTANT = new Date(Math.floor(JOUR.getTime() / 10000) * 10000 + 4321);
const PLUS_TARD = new Date(2027, 3, 2, 9, 0, 0);

/** Answers with the first `bonnes` questions right and the rest wrong. */
function reponses(module: ModuleDefinition, bonnes: number): Reponses {
  return questionsModule(module).map((q, i) => (i < bonnes ? q.correcte : (q.correcte + 1) % q.options.length));
}

function noter(bonnes: number, stocke: ResultatFormation | undefined, maintenant = INSTANT) {
  const r = noterEvaluation({
    module: MODULE1,
    apprenant: 'Awa Nkounkou',
    reponses: reponses(MODULE1, bonnes),
    stocke,
    maintenant,
  });
  if (!r.ok) throw new Error(r.message);
  return r;
}

function moduleEssai(partiel: Partial<ModuleDefinition>): ModuleDefinition {
  return { ...MODULE1, id: 'module9', nom: 'Essai', ...partiel };
}

describe('the question set of a module', () => {
  it('quotes the module definition and puts the right option where the course says', () => {
    const questions = questionsModule(MODULE1);
    expect(questions.map((q) => [q.id, q.correcte + 1])).toEqual([
      ['q1', 1],
      ['q2', 2],
      ['q3', 2],
      ['q4', 1],
      ['q5', 2],
    ]);
    expect(questions[0].question).toBe(
      'Quel objet métier principal gère le module « Factures chantiers, dépannages fuites et encaissements » ?',
    );
    expect(questions[0].options).toEqual([
      'Chantier plomberie',
      'Un compte cloud distant',
      "Un réglage d'imprimante système",
    ]);
    expect(questions[1].options[1]).toBe(MODULE1.champs[0].libelle);
    expect(questions[2].options).toEqual([
      'Aucun document',
      "Devis officiel, facture et certificat d'étanchéité plomberie A4",
      'Une page web externe',
    ]);
    expect(questions[4].options[1]).toBe(
      "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    );
  });

  it('falls back for a module without a required field, without fields or without documents', () => {
    const [f1, f2, f3] = MODULE1.champs.map((c) => ({ ...c, obligatoire: false }));
    const cas: Array<[string, ModuleDefinition, string, string]> = [
      [
        'third field required',
        moduleEssai({ champs: [f1, f2, { ...f3, obligatoire: true }] }),
        f3.libelle,
        MODULE1.documents[0].nom,
      ],
      ['no required field', moduleEssai({ champs: [f2, f3] }), f2.libelle, MODULE1.documents[0].nom],
      ['no field, no document', moduleEssai({ champs: [], documents: [] }), 'Référence', 'Document Essai A4'],
    ];
    for (const [nom, module, champ, document] of cas) {
      const questions = questionsModule(module);
      expect([nom, questions[1].options[1], questions[2].options[1]]).toEqual([nom, champ, document]);
    }
  });
});

describe('marking an evaluation', () => {
  it('marks 4 points per right answer and passes from 14/20', () => {
    const cas: Array<[number, number, 'reussi' | 'en_cours', string]> = [
      [5, 20, 'reussi', 'Réussi'],
      [4, 16, 'reussi', 'Réussi'],
      [3, 12, 'en_cours', 'À reprendre'],
      [0, 0, 'en_cours', 'À reprendre'],
    ];
    for (const [bonnes, note, etat, badge] of cas) {
      const r = noter(bonnes, undefined);
      expect([r.valeur.note, r.valeur.ligne.etat, badgeModule(etatModule(r.valeur.ligne)).libelle]).toEqual([
        note,
        etat,
        badge,
      ]);
    }
    expect(noter(4, undefined).message).toBe(
      'Évaluation réussie pour « Factures chantiers, dépannages fuites et encaissements » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !',
    );
    expect(noter(3, undefined).message).toBe(
      'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.',
    );
  });

  it('writes a first pass with the learner id, the dates of the day and a new reference', () => {
    expect(noter(4, undefined).valeur.ligne).toEqual({
      id: 'Awa Nkounkou::module1',
      apprenant_id: 'Awa Nkounkou',
      module_id: 'module1',
      etat: 'reussi',
      note: 16,
      date_reussite: '12/03/2027',
      date_delivrance: '12/03/2027',
      reference: 'CERT-SPX-MODULE1-4321',
    });
  });

  it('refuses fewer than five answers and says so', () => {
    const quatre = [...reponses(MODULE1, 5)];
    quatre[2] = null;
    const r = noterEvaluation({
      module: MODULE1,
      apprenant: 'A',
      reponses: quatre,
      stocke: undefined,
      maintenant: JOUR,
    });
    expect(r).toEqual({
      ok: false,
      message: "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.",
    });
  });

  it('keeps the best mark, the first dates and the reference after a worse attempt', () => {
    const premier = noter(4, undefined).valeur.ligne;
    const second = noter(2, premier, PLUS_TARD);
    expect(second.valeur.ligne).toEqual(premier);
    expect(second.message).toBe(
      'Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.',
    );
  });

  it('fixes the reference at a failed first attempt; a later pass keeps it and dates the pass', () => {
    const echec = noter(3, undefined).valeur.ligne;
    expect(echec.reference).toBe('CERT-SPX-MODULE1-4321');
    expect(echec).not.toHaveProperty('date_reussite');
    expect(echec).not.toHaveProperty('date_delivrance');
    const reussite = noter(5, echec, PLUS_TARD).valeur.ligne;
    expect(reussite).toMatchObject({
      etat: 'reussi',
      note: 20,
      reference: 'CERT-SPX-MODULE1-4321',
      date_reussite: '02/04/2027',
      date_delivrance: '02/04/2027',
    });
  });
});

describe('reading the stored results', () => {
  it('keeps the learner rows (compared as text) that name a module, read defensively', () => {
    const lignes: unknown[] = [
      { id: 'Awa::module1', apprenant_id: 'Awa', module_id: 'module1', etat: 'reussi', note: 16, reference: 'R1' },
      { id: 'x', apprenant_id: 'Awa', module_id: 2, note: 20 },
      { id: 'Paul::module3', apprenant_id: 'Paul', module_id: 'module3', note: 20 },
      { id: '7::module2', apprenant_id: 7, module_id: 'module2', note: 18 },
      { apprenant_id: 'Awa', module_id: 'module4', note: 'beaucoup', date_reussite: 3 },
      null,
      'texte',
    ];
    const awa = resultatsApprenant(lignes, 'Awa');
    expect(Object.keys(awa).sort()).toEqual(['module1', 'module4']);
    expect(awa.module4).toEqual({
      id: 'Awa::module4',
      apprenant_id: 'Awa',
      module_id: 'module4',
      etat: 'en_cours',
      note: 0,
      reference: '',
    });
    expect(resultatsApprenant(lignes, '7').module2?.note).toBe(18);
  });

  it('counts passed modules and unlocks the diploma only when every module is passed', () => {
    const reussi = (id: string, note: number): ResultatFormation => ({
      id,
      apprenant_id: 'A',
      module_id: id,
      etat: note >= 14 ? 'reussi' : 'en_cours',
      note,
      reference: '',
    });
    const quatre = Object.fromEntries(MODULES.slice(0, 4).map((m) => [m.id, reussi(m.id, 14)]));
    expect(progression(MODULES, quatre)).toEqual({ reussis: 4, total: 5, diplome: false });
    expect(progression(MODULES, { ...quatre, module5: reussi('module5', 12) }).diplome).toBe(false);
    expect(progression(MODULES, { ...quatre, module5: reussi('module5', 20) })).toEqual({
      reussis: 5,
      total: 5,
      diplome: true,
    });
    expect([texteNote(undefined), texteNote(quatre.module1), badgeModule(etatModule(undefined))]).toEqual([
      'À évaluer',
      '14/20',
      { libelle: 'À commencer', couleur: 'orange' },
    ]);
  });
});

describe('titles and references', () => {
  it('builds references from the short code, the module and the last four digits of the time', () => {
    expect(referenceCertificat('module3', 1_700_000_012_345)).toBe('CERT-SPX-MODULE3-2345');
    expect(referenceCertificat('module1', 7)).toBe('CERT-SPX-MODULE1-0007');
    expect(referenceDiplome(1_700_000_000_042)).toBe('DIPL-SPX-0042');
  });

  it('opens a certificate from the stored result, or from the defaults without one', () => {
    const ligne = noter(5, undefined).valeur.ligne;
    expect(demandeCertificat(MODULE1, ligne, 'Awa', PLUS_TARD)).toEqual({
      nature: 'certificat',
      apprenant: 'Awa',
      nomModule: MODULE1.nom,
      note: 20,
      dateReussite: '12/03/2027',
      dateDelivrance: '12/03/2027',
      reference: 'CERT-SPX-MODULE1-4321',
    });
    expect(demandeCertificat(MODULE1, undefined, 'Awa', PLUS_TARD)).toMatchObject({
      note: 16,
      dateReussite: '02/04/2027',
      dateDelivrance: '02/04/2027',
      reference: 'CERT-SPX-MODULE1',
    });
    expect(demandeDiplome('Awa', INSTANT)).toEqual({
      nature: 'diplome',
      apprenant: 'Awa',
      dateReussite: '12/03/2027',
      dateDelivrance: '12/03/2027',
      reference: 'DIPL-SPX-4321',
    });
  });

  it('takes the full name as the learner, the identifier only when the name is empty', () => {
    expect(apprenantDuCompte({ nom_complet: ' Awa Nkounkou ', identifiant: 'awa' })).toBe('Awa Nkounkou');
    expect(apprenantDuCompte({ nom_complet: '', identifiant: 'awa' })).toBe('awa');
  });
});
