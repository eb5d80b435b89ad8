// Choosing a part of the date with the pointer: a double click or a double tap selects the
// day, month or year under the caret. And the system's own date picker, for those who prefer it.
import { useRef, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';
import { estDoubleTape, segmentSousCurseur } from './segments';

export function useSelectionSegment(saisie: RefObject<HTMLInputElement | null>) {
  const derniereTape = useRef<number | null>(null);

  const selectionnerSegment = () => {
    const champ = saisie.current;
    if (!champ) return;
    const { debut, fin } = segmentSousCurseur(champ.selectionStart ?? 0);
    champ.setSelectionRange(debut, Math.min(fin, champ.value.length));
  };

  const surTape = (e: ReactPointerEvent<HTMLInputElement>) => {
    if (e.pointerType === 'mouse') return;
    const maintenant = e.timeStamp;
    if (estDoubleTape(derniereTape.current, maintenant)) {
      derniereTape.current = null;
      // The caret lands after the tap itself: select on the next frame.
      requestAnimationFrame(selectionnerSegment);
    } else {
      derniereTape.current = maintenant;
    }
  };

  return { selectionnerSegment, surTape };
}

/** Opens the hidden system date input on the current date (`iso`, when valid). */
export function ouvrirSelecteurSysteme(champ: HTMLInputElement | null, iso: string | null) {
  if (!champ) return;
  champ.value = iso ?? '';
  try {
    champ.showPicker();
  } catch {
    champ.focus();
    champ.click();
  }
}
