// The training course: each module is a unit with a five-question evaluation marked out of 20.
// A learner's kept mark never decreases, and the first pass fixes the dates and reference.
import { aujourdhui } from '../engine/champs';
import { PRODUIT } from '../engine/definitions';
import type { ModuleDefinition } from '../engine/definitions';
import { echec, succes, type Resultat } from '../resultat';
import { NOMBRE_QUESTIONS, SEUIL_REUSSITE, TEXTES_FORMATION, TEXTES_QUESTIONS, TEXTES_QUIZ } from './messages';

export const POINTS_PAR_QUESTION = 4;
/** The mark shown on a certificate opened without any stored result. */
export const NOTE_CERTIFICAT_DEFAUT = 16;

export interface QuestionQuiz {
  readonly id: 'q1' | 'q2' | 'q3' | 'q4' | 'q5';
  readonly question: string;
  readonly options: readonly string[];
  /** Position of the correct option, from 0. */
  readonly correcte: number;
}

export type EtatResultat = 'reussi' | 'en_cours';

/** One row of the `formation` table: one per learner and module. */
export interface ResultatFormation {
  readonly id: string;
  readonly apprenant_id: string;
  readonly module_id: string;
  readonly etat: EtatResultat;
  readonly note: number;
  readonly date_reussite?: string;
  readonly date_delivrance?: string;
  readonly reference: string;
}

/** The two accounts with the same full name share their results: the name is the learner. */
export function apprenantDuCompte(compte: { readonly nom_complet?: unknown; readonly identifiant?: unknown }): string {
  const nom = typeof compte.nom_complet === 'string' ? compte.nom_complet.trim() : '';
  if (nom !== '') return nom;
  return typeof compte.identifiant === 'string' ? compte.identifiant.trim() : '';
}

export function idResultat(apprenant: string, moduleId: string): string {
  return `${apprenant}::${moduleId}`;
}

function quatreDerniersChiffres(maintenantMs: number): string {
  return String(Math.trunc(maintenantMs)).padStart(4, '0').slice(-4);
}

export function referenceCertificat(moduleId: string, maintenantMs: number): string {
  return `CERT-${PRODUIT.codeCourt}-${moduleId.toUpperCase()}-${quatreDerniersChiffres(maintenantMs)}`;
}

/** Made anew each time the diploma is opened. */
export function referenceDiplome(maintenantMs: number): string {
  return `DIPL-${PRODUIT.codeCourt}-${quatreDerniersChiffres(maintenantMs)}`;
}

/** The label of the first required field, else of the first field. */
function champDuFormulaire(module: ModuleDefinition): string {
  const champ = module.champs.find((c) => c.obligatoire === true) ?? module.champs[0];
  return champ?.libelle ?? TEXTES_QUESTIONS.q2Defaut;
}

/** The question set, built from the module's own definition; options always in this order. */
export function questionsModule(module: ModuleDefinition): readonly QuestionQuiz[] {
  const document = module.documents[0]?.nom ?? TEXTES_QUESTIONS.q3Defaut(module.nom);
  const [q1a, q1b] = TEXTES_QUESTIONS.q1Options;
  const [q2a, q2c] = TEXTES_QUESTIONS.q2Options;
  const [q3a, q3c] = TEXTES_QUESTIONS.q3Options;
  return [
    { id: 'q1', question: TEXTES_QUESTIONS.q1(module.nom), options: [module.objetCentral, q1a, q1b], correcte: 0 },
    {
      id: 'q2',
      question: TEXTES_QUESTIONS.q2(module.nom),
      options: [q2a, champDuFormulaire(module), q2c],
      correcte: 1,
    },
    { id: 'q3', question: TEXTES_QUESTIONS.q3, options: [q3a, document, q3c], correcte: 1 },
    { id: 'q4', question: TEXTES_QUESTIONS.q4, options: TEXTES_QUESTIONS.q4Options, correcte: 0 },
    { id: 'q5', question: TEXTES_QUESTIONS.q5, options: TEXTES_QUESTIONS.q5Options, correcte: 1 },
  ];
}

function texteOptionnel(valeur: unknown): string | undefined {
  return typeof valeur === 'string' && valeur !== '' ? valeur : undefined;
}

function noteLue(valeur: unknown): number {
  const note = typeof valeur === 'number' ? valeur : Number(valeur);
  return Number.isFinite(note) ? Math.min(20, Math.max(0, note)) : 0;
}

/** A stored row read defensively; null when it is not the learner's or names no module. */
export function lireResultat(ligne: unknown, apprenant: string): ResultatFormation | null {
  if (typeof ligne !== 'object' || ligne === null) return null;
  const l = ligne as Record<string, unknown>;
  if (typeof l.module_id !== 'string' || String(l.apprenant_id) !== apprenant) return null;
  const note = noteLue(l.note);
  const dateReussite = texteOptionnel(l.date_reussite);
  const dateDelivrance = texteOptionnel(l.date_delivrance);
  return {
    id: typeof l.id === 'string' ? l.id : idResultat(apprenant, l.module_id),
    apprenant_id: apprenant,
    module_id: l.module_id,
    etat: note >= SEUIL_REUSSITE ? 'reussi' : 'en_cours',
    note,
    ...(dateReussite === undefined ? {} : { date_reussite: dateReussite }),
    ...(dateDelivrance === undefined ? {} : { date_delivrance: dateDelivrance }),
    reference: typeof l.reference === 'string' ? l.reference : '',
  };
}

/** The learner's results by module id. Should two rows name one module, the better mark counts. */
export function resultatsApprenant(
  lignes: readonly unknown[],
  apprenant: string,
): Readonly<Record<string, ResultatFormation>> {
  const parModule: Record<string, ResultatFormation> = {};
  for (const ligne of lignes) {
    const resultat = lireResultat(ligne, apprenant);
    if (resultat === null) continue;
    const deja = parModule[resultat.module_id];
    if (deja === undefined || resultat.note > deja.note) parModule[resultat.module_id] = resultat;
  }
  return parModule;
}

export type EtatModule = 'a_commencer' | 'reussi' | 'a_reprendre';

export function etatModule(resultat: ResultatFormation | undefined): EtatModule {
  if (resultat === undefined) return 'a_commencer';
  return resultat.note >= SEUIL_REUSSITE ? 'reussi' : 'a_reprendre';
}

export function badgeModule(etat: EtatModule): { readonly libelle: string; readonly couleur: 'vert' | 'orange' } {
  if (etat === 'reussi') return { libelle: TEXTES_FORMATION.badgeReussi, couleur: 'vert' };
  return {
    libelle: etat === 'a_commencer' ? TEXTES_FORMATION.badgeACommencer : TEXTES_FORMATION.badgeAReprendre,
    couleur: 'orange',
  };
}

export function texteNote(resultat: ResultatFormation | undefined): string {
  return resultat === undefined ? TEXTES_FORMATION.aEvaluer : `${resultat.note}/20`;
}

export interface Progression {
  readonly reussis: number;
  readonly total: number;
  /** Every module of the list has a kept mark of at least the pass mark. */
  readonly diplome: boolean;
}

export function progression(
  modules: readonly ModuleDefinition[],
  resultats: Readonly<Record<string, ResultatFormation>>,
): Progression {
  const reussis = modules.filter((m) => etatModule(resultats[m.id]) === 'reussi').length;
  return { reussis, total: modules.length, diplome: modules.length > 0 && reussis === modules.length };
}

/** One answer per question: the chosen option's position, or null while unanswered. */
export type Reponses = readonly (number | null)[];

export function reponsesVides(): Reponses {
  return Array.from({ length: NOMBRE_QUESTIONS }, () => null);
}

export interface Evaluation {
  /** The row to write. */
  readonly ligne: ResultatFormation;
  /** This attempt's mark and number of correct answers. */
  readonly note: number;
  readonly bonnes: number;
}

/**
 * Marks one attempt. Fewer than five answers is refused and nothing is to be written;
 * otherwise the result (`valeur`) carries the row to write and the message of this attempt.
 */
export function noterEvaluation(entree: {
  readonly module: ModuleDefinition;
  readonly apprenant: string;
  readonly reponses: Reponses;
  readonly stocke: ResultatFormation | undefined;
  readonly maintenant: Date;
}): Resultat<Evaluation> {
  const { module, apprenant, reponses, stocke, maintenant } = entree;
  const questions = questionsModule(module);
  const repondues = questions.filter((_, i) => typeof reponses[i] === 'number').length;
  if (repondues < questions.length) return echec(TEXTES_QUIZ.incomplet);

  const bonnes = questions.filter((q, i) => reponses[i] === q.correcte).length;
  const note = POINTS_PAR_QUESTION * bonnes;
  const gardee = Math.max(stocke?.note ?? 0, note);
  const reussi = gardee >= SEUIL_REUSSITE;
  const jour = aujourdhui(maintenant);
  const dateReussite = stocke?.date_reussite ?? (reussi ? jour : undefined);
  const dateDelivrance = stocke?.date_delivrance ?? (reussi ? jour : undefined);
  const reference =
    stocke !== undefined && stocke.reference !== ''
      ? stocke.reference
      : referenceCertificat(module.id, maintenant.getTime());

  const ligne: ResultatFormation = {
    id: idResultat(apprenant, module.id),
    apprenant_id: apprenant,
    module_id: module.id,
    etat: reussi ? 'reussi' : 'en_cours',
    note: gardee,
    ...(dateReussite === undefined ? {} : { date_reussite: dateReussite }),
    ...(dateDelivrance === undefined ? {} : { date_delivrance: dateDelivrance }),
    reference,
  };
  const message =
    note >= SEUIL_REUSSITE ? TEXTES_QUIZ.reussite(module.nom, note, bonnes) : TEXTES_QUIZ.echec(note, bonnes);
  return succes({ ligne, note, bonnes }, message);
}

/** What a certificate or the diploma states; the same request feeds the screen and the PDF. */
export type DemandeTitre =
  | {
      readonly nature: 'certificat';
      readonly apprenant: string;
      readonly nomModule: string;
      readonly note: number;
      readonly dateReussite: string;
      readonly dateDelivrance: string;
      readonly reference: string;
    }
  | {
      readonly nature: 'diplome';
      readonly apprenant: string;
      readonly dateReussite: string;
      readonly dateDelivrance: string;
      readonly reference: string;
    };

export function demandeCertificat(
  module: ModuleDefinition,
  resultat: ResultatFormation | undefined,
  apprenant: string,
  maintenant: Date,
): DemandeTitre {
  const jour = aujourdhui(maintenant);
  return {
    nature: 'certificat',
    apprenant,
    nomModule: module.nom,
    note: resultat?.note ?? NOTE_CERTIFICAT_DEFAUT,
    dateReussite: resultat?.date_reussite ?? jour,
    dateDelivrance: resultat?.date_delivrance ?? jour,
    reference: resultat?.reference || `CERT-${PRODUIT.codeCourt}-${module.id.toUpperCase()}`,
  };
}

export function demandeDiplome(apprenant: string, maintenant: Date): DemandeTitre {
  const jour = aujourdhui(maintenant);
  return {
    nature: 'diplome',
    apprenant,
    dateReussite: jour,
    dateDelivrance: jour,
    reference: referenceDiplome(maintenant.getTime()),
  };
}
