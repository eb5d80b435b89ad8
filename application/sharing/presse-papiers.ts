// Copying to the clipboard, told honestly: success only when the text really went there.
// Otherwise the caller selects the text on screen so the user can copy it by hand.
import { echec, succes, type Resultat } from '../resultat';
import { MESSAGES_PARTAGE } from './messages';

export interface MoyensCopie {
  /** The asynchronous clipboard; absent outside secure contexts. */
  readonly ecrire?: (texte: string) => Promise<void>;
  /** The older selection-and-copy route; true when the browser says the copy happened. */
  readonly copierParSelection?: (texte: string) => boolean;
}

function copierParZoneCachee(texte: string): boolean {
  const document = globalThis.document;
  if (!document?.body) return false;
  const zone = document.createElement('textarea');
  zone.value = texte;
  zone.setAttribute('readonly', '');
  zone.style.position = 'fixed';
  zone.style.opacity = '0';
  document.body.appendChild(zone);
  try {
    zone.select();
    return document.execCommand('copy');
  } catch {
    return false;
  } finally {
    zone.remove();
  }
}

export function moyensCopieDeLaPage(): MoyensCopie {
  const presse = globalThis.navigator?.clipboard;
  return {
    ecrire: presse ? (texte) => presse.writeText(texte) : undefined,
    copierParSelection: copierParZoneCachee,
  };
}

export async function copierTexte(
  texte: string,
  messageSucces: string,
  moyens: MoyensCopie = moyensCopieDeLaPage(),
): Promise<Resultat<undefined>> {
  if (moyens.ecrire) {
    try {
      await moyens.ecrire(texte);
      return succes(undefined, messageSucces);
    } catch {
      // Refused (permission, focus): the older route may still work.
    }
  }
  if (moyens.copierParSelection?.(texte)) return succes(undefined, messageSucces);
  return echec(MESSAGES_PARTAGE.copieImpossible);
}

/** Selects the whole text of an element, for a copy by hand. */
export function selectionnerTexte(element: Element): void {
  const selection = globalThis.getSelection?.();
  if (!selection) return;
  const plage = element.ownerDocument.createRange();
  plage.selectNodeContents(element);
  selection.removeAllRanges();
  selection.addRange(plage);
}
