// The checks of the owner set-up's submit.
import { pinValide } from './compte';
import { MESSAGES_ACCES } from './messages';
import { echec, succes, type Resultat } from '../resultat';

/** The trimmed identifier, or the first message that stops the submit. */
export function verifierInstallation(identifiant: string, pin: string): Resultat<string> {
  if (identifiant.trim() === '') return echec(MESSAGES_ACCES.identifiantProprietaireObligatoire);
  if (!pinValide(pin)) return echec(MESSAGES_ACCES.pinInstallationInvalide);
  return succes(identifiant.trim());
}
