// The checks of the owner set-up's submit.
import { pinValide } from './compte';
import { MESSAGES_ACCES } from './messages';
import { echec, succes, type Resultat } from '../resultat';

/**
 * The trimmed identifier, or the first message that stops the submit. The PIN is typed twice:
 * it cannot be recovered, so a typo would lock the owner out of every record.
 */
export function verifierInstallation(identifiant: string, pin: string, confirmation: string): Resultat<string> {
  if (identifiant.trim() === '') return echec(MESSAGES_ACCES.identifiantProprietaireObligatoire);
  if (!pinValide(pin)) return echec(MESSAGES_ACCES.pinInstallationInvalide);
  if (confirmation !== pin) return echec(MESSAGES_ACCES.confirmationPinDifferente);
  return succes(identifiant.trim());
}
