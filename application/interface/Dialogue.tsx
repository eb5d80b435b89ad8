// In-page dialogs (never the browser's own boxes): focus moves in and comes back, Escape
// and, where wanted, a tap outside close them.
import { useEffect, useRef } from 'react';
import type { KeyboardEvent, ReactNode } from 'react';
import { createPortal } from 'react-dom';

export interface ProprietesDialogue {
  /** Accessible name of the dialog. */
  etiquette: string;
  testId?: string;
  surFermeture: () => void;
  /** A tap on the dimmed background closes the dialog. */
  fermerSurFond?: boolean;
  /** "feuille": a sheet at the bottom on phones; "centre": a centred card. */
  forme?: 'centre' | 'feuille';
  children: ReactNode;
}

const FOCALISABLES =
  'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled])';

export function Dialogue({
  etiquette,
  testId,
  surFermeture,
  fermerSurFond = false,
  forme = 'centre',
  children,
}: ProprietesDialogue) {
  const boite = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const avant = document.activeElement as HTMLElement | null;
    const cible =
      boite.current?.querySelector<HTMLElement>('[data-focus-initial]') ??
      boite.current?.querySelector<HTMLElement>(FOCALISABLES);
    cible?.focus();
    return () => {
      if (avant && avant.isConnected) avant.focus();
    };
  }, []);

  const surTouche = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      surFermeture();
      return;
    }
    if (e.key === 'Tab' && boite.current) {
      // Keep the keyboard inside the dialog while it is open.
      const elements = [...boite.current.querySelectorAll<HTMLElement>(FOCALISABLES)];
      if (elements.length === 0) return;
      const premier = elements[0];
      const dernier = elements[elements.length - 1];
      if (e.shiftKey && document.activeElement === premier) {
        e.preventDefault();
        dernier.focus();
      } else if (!e.shiftKey && document.activeElement === dernier) {
        e.preventDefault();
        premier.focus();
      }
    }
    // Keys typed in a dialog are the dialog's: Enter must not submit a form behind it.
    e.stopPropagation();
  };

  return createPortal(
    <div
      className={`korvex-dialogue-fond korvex-dialogue-${forme}`}
      onPointerDown={(e) => {
        if (fermerSurFond && e.target === e.currentTarget) surFermeture();
      }}
    >
      <div
        ref={boite}
        className="korvex-dialogue"
        role="dialog"
        aria-modal="true"
        aria-label={etiquette}
        data-testid={testId}
        onKeyDown={surTouche}
      >
        {children}
      </div>
    </div>,
    document.body,
  );
}
