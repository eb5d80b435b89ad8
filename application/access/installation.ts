// What the owner set-up hands over: the checks of its submit and the first organisation settings.
import { choisirPays } from '../engine/champs';
import type { SaisieInstallation } from './brouillon-installation';
import { pinValide } from './compte';
import { MESSAGES_ACCES } from './messages';

/** The first message that stops the submit, or null. */
export function verifierInstallation(identifiant: string, pin: string): string | null {
  if (identifiant.trim() === '') return MESSAGES_ACCES.identifiantProprietaireObligatoire;
  if (!pinValide(pin)) return MESSAGES_ACCES.pinInstallationInvalide;
  return null;
}

const ouDefaut = (texte: string, defaut: string) => (texte.trim() === '' ? defaut : texte.trim());

/** The organisation settings written at the owner's creation. */
export function structureInstallation(saisie: SaisieInstallation) {
  return {
    nomOrganisme: ouDefaut(saisie.nomOrganisme, 'Mon Entreprise'),
    niveaux: [] as string[],
    ...choisirPays(saisie.paysCode),
    villeSignature: ouDefaut(saisie.villeSignature, 'Brazzaville'),
    signataireTitre: '',
    signataireNom: saisie.signataireNom.trim(),
    signataireFonction: ouDefaut(saisie.signataireFonction, 'Le Responsable'),
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}

export type StructureInstallation = ReturnType<typeof structureInstallation>;
