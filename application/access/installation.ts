// The checks of the owner set-up's submit.
import { pinValide } from './compte';
import { MESSAGES_ACCES } from './messages';

/** The first message that stops the submit, or null. */
export function verifierInstallation(identifiant: string, pin: string): string | null {
  if (identifiant.trim() === '') return MESSAGES_ACCES.identifiantProprietaireObligatoire;
  if (!pinValide(pin)) return MESSAGES_ACCES.pinInstallationInvalide;
  return null;
}
