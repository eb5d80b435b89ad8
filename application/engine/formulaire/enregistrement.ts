// Saving the form: role, validation, then the writer; the screen applies the outcome
// (messages, draft, view) from the value returned here.
import { validerFiche } from '../champs/validation';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import type { Ecrivain } from '../ecran-module/ecrivain';
import { valeursAEnregistrer, type EtatFormulaire } from './etat';

export const MESSAGES_FORMULAIRE = {
  creationRefusee: "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.",
  modificationRefusee: "Rôle Lecteur : la modification n'est pas autorisée.",
  enregistrementRefuse: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
  nonApplique: 'Enregistrement non appliqué.',
  modifie: 'Modifications enregistrées.',
  cree: 'Enregistrement créé avec succès.',
} as const;

export type IssueFormulaire =
  | { issue: 'role'; message: string }
  | { issue: 'invalide'; erreurs: Record<string, string> }
  | { issue: 'echec'; message: string; conflit: boolean }
  | { issue: 'succes'; message: string; fiche: Fiche | undefined };

export async function enregistrerFormulaire(
  module: ModuleDefinition,
  etat: EtatFormulaire,
  peutEcrire: boolean,
  ecrivain: Ecrivain,
): Promise<IssueFormulaire> {
  if (!peutEcrire) return { issue: 'role', message: MESSAGES_FORMULAIRE.enregistrementRefuse };
  const erreurs = validerFiche(module, etat.valeurs);
  if (Object.keys(erreurs).length > 0) return { issue: 'invalide', erreurs };
  const reponse = await ecrivain.enregistrer(module.table, valeursAEnregistrer(module, etat), etat.baseVersion);
  if (!reponse.ok) {
    return {
      issue: 'echec',
      message: reponse.message || MESSAGES_FORMULAIRE.nonApplique,
      conflit: reponse.conflit === true,
    };
  }
  const defaut = etat.idEdition !== null ? MESSAGES_FORMULAIRE.modifie : MESSAGES_FORMULAIRE.cree;
  return { issue: 'succes', message: reponse.message || defaut, fiche: reponse.fiche };
}
